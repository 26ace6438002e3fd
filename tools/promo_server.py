#!/usr/bin/env python3
"""A local cross-promotion server for trying the home scene's panels: serves each promoted app's
picture (content/pictures/promo/<app>.png), its link and its show status under
http://127.0.0.1:8765/promo/<app>/. Run it, then
`make run ARGS='--promotion http://127.0.0.1:8765/promo/'`; stop it with Ctrl-C."""
import http.server
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import promotion  # noqa: E402

PORT = 8765
BASE = f"http://127.0.0.1:{PORT}/promo/"
PICTURES = os.path.join(os.path.dirname(__file__), "..", "content", "pictures", "promo")


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        parts = self.path.strip("/").split("/")
        if len(parts) == 3 and parts[0] == "promo" and parts[1] in promotion.APPS:
            app, what = parts[1], parts[2]
            if what == "icon.png":
                with open(os.path.join(PICTURES, app + ".png"), "rb") as f:
                    return self.reply(200, f.read(), "image/png")
            if what == "link.txt":
                return self.reply(200, f"https://example.com/zentavo/{app}\n".encode(), "text/plain")
            if what == "status.txt":
                return self.reply(200, b"show\n", "text/plain")
        self.reply(404, b"not here\n", "text/plain")

    def reply(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


if __name__ == "__main__":
    print(f"promotion server on {BASE}; play with: zentavo play --promotion {BASE}")
    http.server.ThreadingHTTPServer(("127.0.0.1", PORT), Handler).serve_forever()

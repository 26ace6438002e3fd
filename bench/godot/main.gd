# Draws one exported place (scenes/*.json, written by godot_export) and times its frames as our
# place benchmark does: a warm-up, then several repetitions of a number of frames, each the wall
# time between two frames (logic, drawing, and the swap, which makes llvmpipe finish the frame).
# In the drag case the items marked as held move along the benchmark finger's circle.
#
# Environment: ZEN_GODOT_SCENE (file under scenes/), ZEN_GODOT_WAY ("nodes": a Sprite node per
# sprite, which Godot's GLES2 batches; "canvas": the same drawn as commands of a few canvas items),
# ZEN_GODOT_WARMUP, ZEN_GODOT_FRAMES, ZEN_GODOT_REPS; ZEN_GODOT_SHOT: a PNG of the last frame
# written there, to compare with ours by eye. Prints one line "godot-result {json}".
extends Node2D

var warmup = 120
var per = 120
var reps = 5
var way = "nodes"
var scene_name = ""
var frame = 0
var started = 0
var times = []
var white
var textures = {}
# Held items: [node or canvas item RID, its resting position]; the finger's circle.
var held = []
var drag = null


func env_int(name, fallback):
	var v = OS.get_environment(name)
	return int(v) if v != "" else fallback


func picture(name):
	if name == "":
		return white
	if textures.has(name):
		return textures[name]
	var img = Image.new()
	if img.load(ProjectSettings.globalize_path("res://pictures/" + name)) != OK:
		printerr("cannot read picture " + name)
		textures[name] = white
		return white
	var t = ImageTexture.new()
	t.create_from_image(img, Texture.FLAG_FILTER)
	textures[name] = t
	return t


func color_of(c):
	return Color8(int(c[0]), int(c[1]), int(c[2]), int(c[3]))


func mesh_arrays(v):
	var points = PoolVector2Array()
	var uvs = PoolVector2Array()
	var colors = PoolColorArray()
	var i = 0
	while i + 8 <= v.size():
		points.append(Vector2(v[i], v[i + 1]))
		uvs.append(Vector2(v[i + 2], v[i + 3]))
		colors.append(Color8(int(v[i + 4]), int(v[i + 5]), int(v[i + 6]), int(v[i + 7])))
		i += 8
	return [points, uvs, colors]


func label(item):
	var font = DynamicFont.new()
	var data = DynamicFontData.new()
	if item["font"] == "":
		data.font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
	else:
		data.font_path = ProjectSettings.globalize_path("res://pictures/" + item["font"])
	font.font_data = data
	font.size = int(item["size"])
	var l = Label.new()
	var r = item["rect"]
	l.rect_position = Vector2(r[0], r[1])
	l.rect_size = Vector2(r[2], r[3])
	l.text = item["text"]
	l.autowrap = true
	l.align = int(item["align"]) % 3
	l.valign = int(item["align"]) / 3
	l.add_font_override("font", font)
	l.add_color_override("font_color", color_of(item["color"]))
	return l


func build_nodes(items):
	for item in items:
		var node
		var at = Vector2()
		if item["kind"] == "sprite":
			var s = Sprite.new()
			var t = picture(item["picture"])
			s.texture = t
			s.centered = true
			at = Vector2(item["cx"], item["cy"])
			s.position = at
			s.rotation = item["angle"]
			s.scale = Vector2(item["w"] / t.get_width(), item["h"] / t.get_height())
			s.flip_h = item["flip_h"]
			s.flip_v = item["flip_v"]
			s.modulate = color_of(item["color"])
			node = s
		elif item["kind"] == "mesh":
			var a = mesh_arrays(item["v"])
			var arrays = []
			arrays.resize(Mesh.ARRAY_MAX)
			arrays[Mesh.ARRAY_VERTEX] = a[0]
			arrays[Mesh.ARRAY_TEX_UV] = a[1]
			arrays[Mesh.ARRAY_COLOR] = a[2]
			var mesh = ArrayMesh.new()
			mesh.add_surface_from_arrays(Mesh.PRIMITIVE_TRIANGLES, arrays)
			var m = MeshInstance2D.new()
			m.mesh = mesh
			m.texture = picture(item["picture"])
			node = m
		else:
			node = label(item)
			at = node.rect_position
		add_child(node)
		if item.get("dragged", false):
			held.append([node, at])


func build_canvas(items):
	# Runs of items in one canvas item each, a new one wherever held items start or end.
	var ci = null
	var ci_held = false
	for item in items:
		var is_held = item.get("dragged", false)
		if item["kind"] == "text":
			var l = label(item)
			add_child(l)
			if is_held:
				held.append([l, l.rect_position])
			ci = null
			continue
		if ci == null or is_held != ci_held:
			ci = VisualServer.canvas_item_create()
			VisualServer.canvas_item_set_parent(ci, get_canvas_item())
			ci_held = is_held
			if is_held:
				held.append([ci, Vector2()])
		if item["kind"] == "sprite":
			var t = picture(item["picture"])
			var w = item["w"]
			var h = item["h"]
			var xf = Transform2D(item["angle"], Vector2(item["cx"], item["cy"]))
			VisualServer.canvas_item_add_set_transform(ci, xf)
			# A negative size mirrors, as a Sprite's flip does.
			var r = Rect2(-w / 2, -h / 2, w, h)
			if item["flip_h"]:
				r = Rect2(w / 2, r.position.y, -w, r.size.y)
			if item["flip_v"]:
				r = Rect2(r.position.x, h / 2, r.size.x, -h)
			VisualServer.canvas_item_add_texture_rect(ci, r, t.get_rid(), false, color_of(item["color"]))
		else:
			var a = mesh_arrays(item["v"])
			var indices = PoolIntArray()
			for i in range(a[0].size()):
				indices.append(i)
			VisualServer.canvas_item_add_set_transform(ci, Transform2D())
			VisualServer.canvas_item_add_triangle_array(ci, indices, a[0], a[2], a[1], PoolIntArray(), PoolRealArray(), picture(item["picture"]).get_rid())


func finger(n):
	var a = float(n) * drag["step"]
	# The finger goes round with y up, as our input counts it; the window's y is down.
	return Vector2(cos(a), -sin(a)) * drag["radius"]


func _ready():
	warmup = env_int("ZEN_GODOT_WARMUP", warmup)
	per = env_int("ZEN_GODOT_FRAMES", per)
	reps = env_int("ZEN_GODOT_REPS", reps)
	if OS.get_environment("ZEN_GODOT_WAY") != "":
		way = OS.get_environment("ZEN_GODOT_WAY")
	scene_name = OS.get_environment("ZEN_GODOT_SCENE")
	var f = File.new()
	if f.open("res://scenes/" + scene_name, File.READ) != OK:
		printerr("cannot read scene " + scene_name)
		get_tree().quit(1)
		return
	var parsed = JSON.parse(f.get_as_text())
	f.close()
	if parsed.error != OK:
		printerr("scene " + scene_name + ": " + parsed.error_string)
		get_tree().quit(1)
		return
	var scene = parsed.result
	# The fastest root viewport Godot 3's GLES2 has for 2D: no copy for screen-reading shaders,
	# and drawn straight to the window instead of to a framebuffer copied there afterwards.
	get_viewport().usage = Viewport.USAGE_2D_NO_SAMPLING
	if OS.get_environment("ZEN_GODOT_DIRECT") != "0":
		get_viewport().render_direct_to_screen = true
	var img = Image.new()
	img.create(4, 4, false, Image.FORMAT_RGBA8)
	img.fill(Color(1, 1, 1, 1))
	white = ImageTexture.new()
	white.create_from_image(img, Texture.FLAG_FILTER)
	VisualServer.set_default_clear_color(color_of(scene["clear"]))
	if way == "canvas":
		build_canvas(scene["items"])
	else:
		build_nodes(scene["items"])
	if scene.has("drag"):
		drag = scene["drag"]


func _process(_delta):
	if drag != null and held.size() > 0:
		var d = finger(int(drag["frame"]) + 1 + frame) - finger(int(drag["frame"]))
		for h in held:
			if h[0] is RID:
				VisualServer.canvas_item_set_transform(h[0], Transform2D(0, d))
			elif h[0] is Control:
				h[0].rect_position = h[1] + d
			else:
				h[0].position = h[1] + d
	frame += 1
	if frame == warmup:
		started = OS.get_ticks_usec()
	elif frame > warmup and (frame - warmup) % per == 0:
		var now = OS.get_ticks_usec()
		times.append((now - started) / 1000.0 / per)
		started = now
		if times.size() >= reps:
			var info = {
				"scene": scene_name,
				"way": way,
				"frame_ms": times,
				"held": held.size(),
				"nodes": get_child_count(),
				"version": Engine.get_version_info()["string"],
				"driver": OS.get_video_driver_name(OS.get_current_video_driver()),
				"adapter": VisualServer.get_video_adapter_name(),
				"vsync": OS.vsync_enabled,
				"window": [OS.window_size.x, OS.window_size.y],
				"batching": ProjectSettings.get_setting("rendering/batching/options/use_batching"),
				"direct_to_screen": get_viewport().render_direct_to_screen,
				"usage": get_viewport().usage,
			}
			print("godot-result " + to_json(info))
			var shot = OS.get_environment("ZEN_GODOT_SHOT")
			if shot != "":
				var img = get_viewport().get_texture().get_data()
				img.flip_y()
				img.save_png(shot)
			get_tree().quit()

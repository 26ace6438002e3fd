// The parents' sound switches: music and sounds each on or off, kept in the store under "music"
// and "sounds" (1 on, 0 off; on when missing) and applied at every start of the app and at once
// when a parent changes them. Music is the music keeper's channel; sounds are every other
// sound of the game.
#pragma once

class SoundSettings {
  public:
    SoundSettings() = delete;
    static bool music();
    static bool sounds();
    static void setMusic(bool on);
    static void setSounds(bool on);
    // Mutes the channels as the store says.
    static void apply();
};

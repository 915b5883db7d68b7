// The General MIDI SoundFont the page puts into the file system before the
// game starts (web/sound_font.js): the file the build lays beside
// monogatari.js and the path the engine reads by default.
Module['soundFont'] = {file: '@web_sound_font_name@', path: '@web_sound_font@'};

#!/usr/bin/env python3
"""Makes the bundled demo game's sounds: a chime effect, a soft tick for the
title buttons and a sparkle for the shooting star (WAV), two short tunes
(MIDI) and a music loop (MP3, encoded by lame). Run it from the repository's
top folder and commit the result; it needs python3 and lame."""
import math
import os
import struct
import subprocess
import tempfile

OUT = "examples/demo"


def wav_bytes(samples, rate, channels=1):
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s)))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, channels, rate,
                         rate * channels * 2, channels * 2, 16, b"data", len(data))
    return header + data


def bell(partials, decay, seconds, rate=22050, level=9000):
    """A struck tone: (frequency, weight) partials under one exponential decay."""
    samples = []
    for n in range(int(rate * seconds)):
        t = n / rate
        tone = sum(weight * math.sin(2 * math.pi * frequency * t) for frequency, weight in partials)
        samples.append(level * math.exp(-t * decay) * tone)
    return wav_bytes(samples, rate)


def chime():
    return bell([(1319, 1.0), (1976, 0.5)], decay=9, seconds=0.4)


def tick():
    return bell([(2637, 1.0)], decay=60, seconds=0.08, level=6000)


def sparkle(rate=22050):
    """Rising bell notes, one every 60 ms, each ringing on."""
    notes = [1568, 1760, 2093, 2349, 2637, 3136]
    samples = [0.0] * int(rate * 1.0)
    for index, frequency in enumerate(notes):
        start = int(index * 0.06 * rate)
        for n in range(len(samples) - start):
            t = n / rate
            samples[start + n] += 4000 * math.exp(-t * 7) * math.sin(2 * math.pi * frequency * t)
    return wav_bytes(samples, rate)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def tune(melody, bass, programs, tempo):
    """A format-0 MIDI file: a melody of eighth notes over a bass of quarter
    notes, on the two General MIDI programs, at tempo microseconds a beat."""
    ticks = 240  # an eighth note at 480 ticks a beat
    events = []  # (tick, bytes)
    for index, note in enumerate(melody):
        events.append((index * ticks, bytes([0x90, note, 80])))
        events.append(((index + 1) * ticks - 10, bytes([0x80, note, 0])))
    for index, note in enumerate(bass):
        events.append((index * 2 * ticks, bytes([0x91, note, 70])))
        events.append(((index + 1) * 2 * ticks - 10, bytes([0x81, note, 0])))
    events.sort(key=lambda event: event[0])
    track = variable_length(0) + bytes([0xFF, 0x51, 0x03]) + tempo.to_bytes(3, "big")
    track += variable_length(0) + bytes([0xC0, programs[0]]) + variable_length(0) + bytes([0xC1, programs[1]])
    now = 0
    for tick, message in events:
        track += variable_length(tick - now) + message
        now = tick
    track += variable_length(ticks) + bytes([0xFF, 0x2F, 0x00])
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track


def music(rate=22050, seconds=8.0):
    """A soft pad of slowly changing chords for the MP3 loop."""
    chords = [(220.0, 277.2, 329.6), (196.0, 246.9, 293.7), (174.6, 220.0, 261.6), (196.0, 246.9, 329.6)]
    samples = []
    per_chord = seconds / len(chords)
    for n in range(int(rate * seconds)):
        t = n / rate
        chord = chords[int(t / per_chord) % len(chords)]
        local = t % per_chord
        envelope = min(1.0, local * 4, (per_chord - local) * 4)
        value = sum(math.sin(2 * math.pi * f * t) for f in chord) / 3
        samples.append(7000 * envelope * value)
    return wav_bytes(samples, rate)


def main():
    with open(os.path.join(OUT, "se.wav"), "wb") as file:
        file.write(chime())
    with open(os.path.join(OUT, "tick.wav"), "wb") as file:
        file.write(tick())
    with open(os.path.join(OUT, "sparkle.wav"), "wb") as file:
        file.write(sparkle())
    # The day tune: a music box over a bass, 100 beats a minute.
    with open(os.path.join(OUT, "bgm.mid"), "wb") as file:
        file.write(tune([72, 76, 79, 76, 77, 74, 71, 74, 72, 76, 79, 84, 79, 76, 72, 72],
                        [48, 48, 53, 53, 55, 55, 48, 48], (10, 32), 600000))
    # The title tune: a slow celesta over strings, 72 beats a minute.
    with open(os.path.join(OUT, "title.mid"), "wb") as file:
        file.write(tune([76, 79, 83, 81, 79, 76, 74, 76, 72, 76, 79, 77, 76, 74, 71, 72],
                        [45, 45, 43, 43, 41, 41, 43, 48], (8, 48), 833333))
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "music.wav")
        with open(source, "wb") as file:
            file.write(music())
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", source, os.path.join(OUT, "bgm.mp3")], check=True)


if __name__ == "__main__":
    main()

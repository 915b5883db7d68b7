// mpeg-test-signal: writes a short WAV test signal for the decoder's tests: a sweep, two tones that differ
// between the channels, and noise bursts whose attacks make Layer III encoders switch to short blocks. With
// "low" the signal stays below a tenth of the sampling frequency (sweep and tones only), for reduced-rate tests.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <random>
#include <string>

#include "wav_file.h"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: mpeg-test-signal OUT.wav SAMPLE_RATE CHANNELS SECONDS [low]\n";
    return 2;
  }
  mpeg_tools::WavAudio audio;
  audio.sampleRate = std::atoi(argv[2]);
  audio.channels = std::atoi(argv[3]);
  const double seconds = std::atof(argv[4]);
  if (audio.sampleRate < 8000 || audio.channels < 1 || audio.channels > 2 || seconds <= 0.0) {
    std::cerr << "mpeg-test-signal: bad arguments\n";
    return 2;
  }
  const auto frames = static_cast<long>(seconds * audio.sampleRate);
  const double pi = std::numbers::pi;
  const bool low = argc == 6 && std::string(argv[5]) == "low";
  const double nyquist = audio.sampleRate / 2.0;
  const double sweepEnd = low ? 0.2 * nyquist : 0.9 * nyquist;
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  double sweepPhase = 0.0;
  for (long n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / audio.sampleRate;
    // Exponential sweep from 50 Hz over the whole signal.
    const double sweepFrequency = 50.0 * std::pow(sweepEnd / 50.0, t / seconds);
    sweepPhase += 2.0 * pi * sweepFrequency / audio.sampleRate;
    // A noise burst with a sharp attack every 0.4 s, decaying over 60 ms.
    const double sinceBurst = std::fmod(t, 0.4);
    const double burst = sinceBurst < 0.06 && !low ? std::exp(-sinceBurst * 60.0) * noise(random) : 0.0;
    for (int channel = 0; channel < audio.channels; ++channel) {
      const double tone = std::sin(2.0 * pi * (channel == 0 ? 440.0 : 660.0) * t);
      const double value = 0.3 * std::sin(sweepPhase) + 0.2 * tone + 0.35 * burst;
      audio.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
  }
  if (!mpeg_tools::writeWav(argv[1], audio)) {
    std::cerr << "mpeg-test-signal: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}

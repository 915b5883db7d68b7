// Browsers keep an audio context silent until the player has touched the
// page. The runtime makes its contexts itself (SDL's output, the MIDI
// synthesizer), so the page notes every context made and resumes the
// silent ones on each input until none is left waiting.

export function resumeAudioOnInput() {
  const contexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        contexts.push(this);
      }
    };
  }
  const resume = () => {
    for (const context of contexts) if (context.state === 'suspended') context.resume();
  };
  for (const type of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(type, resume, { capture: true });
}

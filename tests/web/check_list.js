// Runs named checks one after another and counts them; a check throws to fail.
'use strict';

class CheckList {
  constructor() {
    this.passed = 0;
    this.failed = 0;
    this.skipped = 0;
  }

  async run(name, body) {
    try {
      await body();
      this.passed += 1;
      console.log(`ok      ${name}`);
    } catch (error) {
      this.failed += 1;
      console.log(`FAILED  ${name}\n        ${String(error.stack || error).split('\n').join('\n        ')}`);
    }
  }

  skip(name, reason) {
    this.skipped += 1;
    console.log(`skipped ${name} (${reason})`);
  }

  summary() {
    return `${this.passed} passed, ${this.failed} failed, ${this.skipped} skipped`;
  }
}

function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}: ${a}, expected ${e}`);
}

module.exports = { CheckList, expectEqual };

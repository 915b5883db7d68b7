#!/usr/bin/env python3
"""The real "monogatari lsp" process: status 0 after shutdown and exit, 1
when exit comes without shutdown or the input ends first; a body that is no
JSON is answered with a parse error and the server goes on."""
import json
import subprocess
import sys


def frame(body):
    data = body.encode('utf-8')
    return b'Content-Length: %d\r\n\r\n' % len(data) + data


def request(number, method):
    return frame(json.dumps({'jsonrpc': '2.0', 'id': number, 'method': method}))


EXIT = frame('{"jsonrpc": "2.0", "method": "exit"}')


def run(program, data):
    done = subprocess.run([program, 'lsp'], input=data, capture_output=True, timeout=60)
    return done.returncode, done.stdout


def answers(stdout):
    bodies = []
    while stdout:
        header, _, rest = stdout.partition(b'\r\n\r\n')
        length = int(header.split(b':')[1])
        bodies.append(json.loads(rest[:length]))
        stdout = rest[length:]
    return bodies


def main():
    program = sys.argv[1]
    failures = []
    status, stdout = run(program, frame('not json') + request(1, 'initialize') + request(2, 'shutdown') + EXIT)
    got = answers(stdout)
    if status != 0:
        failures.append('status %d after shutdown and exit' % status)
    if [a.get('error', {}).get('code') for a in got] != [-32700, None, None] or got[2]['result'] is not None:
        failures.append('answers: %r' % got)
    for name, data in (('exit without shutdown', request(1, 'initialize') + EXIT),
                       ('input ending first', request(1, 'initialize'))):
        status, _ = run(program, data)
        if status != 1:
            failures.append('status %d on %s' % (status, name))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

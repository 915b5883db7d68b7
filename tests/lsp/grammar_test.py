#!/usr/bin/env python3
"""The TextMate grammar and the VS Code extension's files are valid JSON, and
the grammar's patterns (written in the common subset of Oniguruma and
Python's re) give each kind of line its scope, with the exact text."""
import json
import pathlib
import re
import sys

editors = pathlib.Path(sys.argv[1])
grammar = json.loads((editors / 'textmate' / 'monogatari.tmLanguage.json').read_text(encoding='utf-8'))
package = json.loads((editors / 'vscode' / 'package.json').read_text(encoding='utf-8'))
json.loads((editors / 'vscode' / 'language-configuration.json').read_text(encoding='utf-8'))
rules = grammar['repository']
inline = {rule['comment'].split(':')[0]: rule for rule in rules['inline']['patterns']}

cases = [
    # rule, line, group, scope, text
    (rules['comment'], '// 背景を出す', 0, rules['comment']['name'], '// 背景を出す'),
    (rules['comment'], '／／ 全角の注釈', 0, rules['comment']['name'], '／／ 全角の注釈'),
    (rules['block-marker'], '＃＃＃＃', 0, rules['block-marker']['name'], '＃＃＃＃'),
    (rules['block-marker'], '＃12', 0, rules['block-marker']['name'], '＃12'),
    (rules['assignment'], '所持金＝所持金＋１', 1, 'variable.other.monogatari', '所持金'),
    (inline['A number in text'], '所持金は＃（所持金）＃円', 2, 'variable.other.monogatari', '所持金'),
    (inline['A string variable in text'], '”（名前）”さん', 2, 'variable.other.monogatari', '名前'),
    (inline['Speech in 「」 brackets.'], '「こんにちは」', 0, 'string.quoted.other.monogatari', '「こんにちは」'),
]
failures = []
for rule, line, group, scope, text in cases:
    match = re.search(rule['match'], line)
    given = rule.get('name') if group == 0 else rule['captures'][str(group)]['name']
    if not match or match.group(group) != text or given != scope:
        failures.append('%s: %r gives %r as %s' % (line, match and match.group(group), given, scope))
command = re.match(rules['command']['begin'], '＃人物位置＃（Ｘ）＃')
if not command or command.group(0) != '＃人物位置':
    failures.append('command: %r' % (command and command.group(0)))
label_begin = re.match(rules['label']['begin'], '＃ラベル')
label_end = re.match(rules['label']['end'], '始め')
if not label_begin or not label_end or label_end.group(1) != '始め':
    failures.append('label lines not matched')
if package['contributes']['grammars'][0]['scopeName'] != grammar['scopeName']:
    failures.append('the extension names another grammar')
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)

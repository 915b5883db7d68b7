#!/usr/bin/env python3
"""Writes the hover descriptions of the language server from the command
tables of docs/authoring.md: each command spelled in a row's example column
gets the row's first column ("background picture"), the first row naming a
spelling winning. Output: C++ initialisers {"＃絵", "background picture"},"""
import re
import sys


def descriptions(markdown):
    found = {}
    in_command_table = False
    for line in markdown.splitlines():
        if not line.startswith('|'):
            in_command_table = False
            continue
        cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
        if cells[:2] == ['command', 'example']:
            in_command_table = True
            continue
        if not in_command_table or len(cells) < 2 or set(cells[0]) <= set('-'):
            continue
        for quoted in re.findall(r'`([^`]*)`', cells[1]):
            if quoted.startswith('＃'):
                found.setdefault(quoted.split()[0], cells[0])
    return found


def cxx_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding='utf-8') as markdown:
        table = descriptions(markdown.read())
    with open(output, 'w', encoding='utf-8') as out:
        out.write('// Made from docs/authoring.md by tools/lsp/keyword_descriptions.py.\n')
        for keyword, description in sorted(table.items()):
            out.write('{%s, %s},\n' % (cxx_string(keyword), cxx_string(description)))


if __name__ == '__main__':
    main()

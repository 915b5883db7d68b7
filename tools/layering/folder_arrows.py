#!/usr/bin/env python3
"""The include arrows between the folders of src/, read from the code itself.

Usage: tools/layering/folder_arrows.py [REPO]   (default: the current folder)
       tools/layering/folder_arrows.py --floors FLOORS_FILE [REPO]

A room is a folder directly under src/ (its subfolders belong to it); a file
directly in src/ is a room of its own. An arrow is an `#include "..."` of one
room's file that names a file of another room. Prints every arrow with its
count, the groups of rooms that include each other in a circle, and an order
of floors (lowest first) with the arrows that run back up it. Floors are laid
by a greedy order that puts rooms with few arrows in first (the method of
Eades, Lin and Smyth), so a tree without circles has no arrow running up.

With --floors, the floors are those of FLOORS_FILE instead (one floor a line,
lowest first, its rooms separated by blanks, # starts a comment): every arrow
must point to a lower floor, and every room must stand on one. Each arrow
that does not, and each room on no floor, is printed and the exit status is 1.
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def room_of(relative):
    parts = relative.split('/')
    return parts[0] if len(parts) > 1 else os.path.splitext(parts[0])[0]


def read_arrows(src):
    arrows = collections.Counter()
    rooms = set()
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            source_room = room_of(os.path.relpath(path, src))
            rooms.add(source_room)
            with open(path, encoding='utf-8', errors='replace') as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match or not os.path.isfile(os.path.join(src, match.group(1))):
                        continue
                    target_room = room_of(match.group(1))
                    if target_room != source_room:
                        arrows[(source_room, target_room)] += 1
    return rooms, arrows


def circles(rooms, arrows):
    """Strongly connected groups of more than one room (Tarjan)."""
    out = collections.defaultdict(set)
    for a, b in arrows:
        out[a].add(b)
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(room):
        index[room] = low[room] = len(index)
        stack.append(room)
        on_stack.add(room)
        for target in sorted(out[room]):
            if target not in index:
                visit(target)
                low[room] = min(low[room], low[target])
            elif target in on_stack:
                low[room] = min(low[room], index[target])
        if low[room] == index[room]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == room:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for room in sorted(rooms):
        if room not in index:
            visit(room)
    return groups


def floor_order(rooms, arrows):
    """Lowest first: rooms that include nothing left go down, rooms nothing
    left includes go up, else the room with most arrows in over out."""
    left = set(rooms)
    weight = lambda a, b: arrows.get((a, b), 0)
    bottom, top = [], []
    while left:
        changed = True
        while changed:
            changed = False
            for room in sorted(left):
                if not any(weight(room, other) for other in left if other != room):
                    bottom.append(room), left.discard(room)
                    changed = True
                elif not any(weight(other, room) for other in left if other != room):
                    top.insert(0, room), left.discard(room)
                    changed = True
        if left:
            def balance(room):
                inward = sum(weight(other, room) for other in left if other != room)
                outward = sum(weight(room, other) for other in left if other != room)
                return inward - outward
            chosen = max(sorted(left), key=balance)
            bottom.append(chosen)
            left.discard(chosen)
    return bottom + top


def read_floors(path):
    floors = {}
    with open(path, encoding='utf-8') as text:
        for line in text:
            rooms = line.split('#', 1)[0].split()
            if rooms:
                level = len(set(floors.values()))
                floors.update({room: level for room in rooms})
    return floors


def check_floors(rooms, arrows, floors):
    broken = [f'{room}: on no floor' for room in sorted(rooms) if room not in floors]
    for (a, b), count in sorted(arrows.items()):
        if a in floors and b in floors and floors[a] <= floors[b]:
            how = 'on its own floor' if floors[a] == floors[b] else 'up the floors'
            broken.append(f'{a} -> {b}: {count} include(s) {how}')
    for line in broken:
        print(line)
    return 1 if broken else 0


def main():
    arguments = sys.argv[1:]
    floors_file = None
    if arguments[:1] == ['--floors']:
        floors_file, arguments = arguments[1], arguments[2:]
    repo = arguments[0] if arguments else '.'
    rooms, arrows = read_arrows(os.path.join(repo, 'src'))
    if floors_file:
        sys.exit(check_floors(rooms, arrows, read_floors(floors_file)))
    order = floor_order(rooms, arrows)
    floor = {room: position for position, room in enumerate(order)}
    print('arrows (from -> to: includes)')
    for (a, b), count in sorted(arrows.items()):
        print(f'  {a} -> {b}: {count}')
    groups = circles(rooms, arrows)
    print(f'circles: {len(groups)}')
    for group in groups:
        print('  ' + ' <-> '.join(group))
    print('floors, lowest first: ' + ', '.join(order))
    up = [(a, b, count) for (a, b), count in sorted(arrows.items()) if floor[a] < floor[b]]
    print(f'rooms: {len(rooms)}, arrows: {len(arrows)}, arrows running back up: {len(up)}')
    for a, b, count in up:
        print(f'  up: {a} -> {b}: {count}')


if __name__ == '__main__':
    main()

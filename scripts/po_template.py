#!/usr/bin/env python3
"""Writes the catalog template (llavero.pot) of every text the player sees, in Spanish: the scenes'
and prefabs' UI texts (read here), the texts the code shows (xgettext, marked N_), the desktop entry,
the AppStream metadata and the browser page's texts (its elements with data-text, and the
messages the page says). The build runs it; `scripts/update_po.sh` merges the
result into po/*.po.

usage: po_template.py SOURCE_ROOT OUTPUT
"""
import json
import pathlib
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

COMMENT = '''# Llavero's texts, written in Spanish; each catalog of po/LINGUAS translates them.
# This file is distributed under the same licence as the game (MIT).
# Made by scripts/po_template.py; scripts/update_po.sh refreshes it and merges the catalogs.
#
'''
HEADER = COMMENT + '''msgid ""
msgstr ""
"Project-Id-Version: llavero\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def shown(text):
    """A text the player reads: one with a (Latin) letter, as `llavero check` counts them. Arrows,
    dashes and numbers filled in by code read the same in every language."""
    return any(c.isascii() and c.isalpha() or 0xC0 <= ord(c) <= 0x24F and c not in '×÷' for c in text)


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def scene_texts(root):
    """(text, file, object id) for each UI text and keys wording of every scene and prefab."""
    found = []

    def walk(node, path, owner):
        if isinstance(node, dict):
            owner = node.get('id', owner)
            ui = node.get('ui')
            if isinstance(ui, dict) and isinstance(ui.get('text'), dict):
                for key in ('text', 'keys'):
                    t = ui['text'].get(key)
                    if isinstance(t, str) and shown(t):
                        found.append((t, path, owner + (' (with keys in use)' if key == 'keys' else '')))
            for v in node.values():
                walk(v, path, owner)
        elif isinstance(node, list):
            for v in node:
                walk(v, path, owner)

    for folder in ('scenes', 'prefabs'):
        for f in sorted((root / 'assets' / folder).glob('*.json')):
            walk(json.loads(f.read_text(encoding='utf-8')), f.relative_to(root).as_posix(), '')
    return found


class PageTexts(HTMLParser):
    """The page's texts: the words of each element marked data-text, up to its first child or its
    end, and the aria-label of each element marked data-text-label."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.texts, self._open = [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if self._open is not None:
            self.handle_endtag(tag)
        if 'data-text-label' in attrs:
            self.texts.append(attrs.get('aria-label', ''))
        if 'data-text' in attrs:
            self._open = []

    def handle_data(self, data):
        if self._open is not None:
            self._open.append(data)

    def handle_endtag(self, tag):
        if self._open is not None:
            self.texts.append(''.join(self._open).strip())
            self._open = None


def scene_pot(root):
    by_text = {}
    for text, path, owner in scene_texts(root):
        by_text.setdefault(text, []).append((path, owner))
    page = root / 'src' / 'host' / 'web' / 'page' / 'index.html'
    parser = PageTexts()
    parser.feed(page.read_text(encoding='utf-8'))
    out = [HEADER]
    for text in parser.texts:
        out.append(f'\n#: {page.relative_to(root).as_posix()}\nmsgid {quote(text)}\nmsgstr ""\n')
    for text, places in by_text.items():
        comments = ''.join(f'#. {path}: {owner}\n' for path, owner in places)
        out.append(f'\n{comments}msgid {quote(text)}\nmsgstr ""\n')
    return ''.join(out)


def main():
    root, output = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
    output.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        pot = pathlib.Path(tmp) / 'llavero.pot'
        pot.write_text(scene_pot(root), encoding='utf-8')
        common = ['xgettext', '--join-existing', '--from-code=UTF-8', '--no-wrap', '--sort-by-file',
                  '--add-comments=TRANSLATORS:', '--package-name=llavero', '--output', str(pot),
                  # Files, not lines: an edit that moves a text leaves the template as it was.
                  '--add-location=file']
        runs = [
            ['--language=C++', '--keyword=N_', 'src/host/texts/shown_texts.h'],
            ['--language=JavaScript', '--keyword=say', '--keyword=tr', 'src/host/web/page/page.js'],
            ['--language=Desktop', '--keyword=Name', '--keyword=GenericName', '--keyword=Comment',
             '--keyword=Keywords', 'packaging/org.llavero.Llavero.desktop'],
            ["packaging/org.llavero.Llavero.metainfo.xml.in"],
        ]
        for args in runs:
            subprocess.run(common + args, cwd=root, check=True)
        # xgettext stamps the time and writes its own opening comment; the template is the same
        # file until its texts change.
        lines = [l for l in pot.read_text(encoding='utf-8').splitlines(keepends=True)
                 if not l.startswith('"POT-Creation-Date:')]
        while lines[0].startswith('# ') or lines[0] == '#\n':
            lines.pop(0)
        text = COMMENT + ''.join(lines)
    if not output.exists() or output.read_text(encoding='utf-8') != text:
        output.write_text(text, encoding='utf-8')


if __name__ == '__main__':
    main()

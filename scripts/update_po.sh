#!/usr/bin/env bash
# Refreshes po/llavero.pot from the scenes, the code, the desktop entry, the metadata and the page,
# and merges it into every catalog in po/LINGUAS. Translators then fill the new and fuzzy entries.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 scripts/po_template.py . po/llavero.pot
while read -r lang; do
  [[ -z $lang || $lang == \#* ]] && continue
  msgmerge --quiet --update --backup=none --no-wrap "po/$lang.po" po/llavero.pot
  msgattrib --no-obsolete --no-wrap -o "po/$lang.po" "po/$lang.po"
done < po/LINGUAS

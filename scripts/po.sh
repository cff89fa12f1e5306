#!/usr/bin/env bash
# Keeps the translations: `update` collects every marked text (N_ and NC_ in the C++ sources of src/ and
# tools/artgen/ and the web page's scripts in web/, the desktop entry's and the AppStream metainfo's
# names and summaries) into po/kidsaw.pot, then merges it into each language's po/<ll>.po of po/LINGUAS.
# `check` changes nothing and fails when po/kidsaw.pot is not what `update` would write (its creation date
# aside), when a language of po/LINGUAS has no po/<ll>.po, or when a language's file, merged with the
# template, is not valid for msgfmt --check or has an untranslated or fuzzy entry (each one named).
# Usage: scripts/po.sh update|check
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || usage_error "update or check"
case "$1" in
  -h | --help) show_usage ;;
  update | check) ;;
  *) usage_error "unknown argument: $1" ;;
esac
command -v xgettext >/dev/null || scripts/setup.sh --packages-only

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# make_template FILE: the template of every marked text, sorted by text so that moving code does not
# reorder it, each entry with the files (not lines) it comes from.
make_template() {
  local common=(--from-code=UTF-8 --sort-output --add-location=file --package-name=kidsaw --no-wrap)
  xgettext "${common[@]}" -o "$tmp/cpp.pot" -L C++ --keyword=N_ --keyword=NC_:1c,2 \
    $(git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tools/artgen/*.cpp' 'tools/artgen/*.h')
  xgettext "${common[@]}" -o "$tmp/web.pot" -L JavaScript --keyword=N_ --keyword=NC_:1c,2 \
    $(git ls-files --cached --others --exclude-standard -- 'web/*.js' 'web/*.mjs')
  xgettext "${common[@]}" -o "$tmp/desktop.pot" -L Desktop data/com.kidsaw.Kidsaw.desktop
  xgettext "${common[@]}" -o "$tmp/metainfo.pot" --its=/usr/share/gettext/its/metainfo.its \
    data/com.kidsaw.Kidsaw.metainfo.xml.in
  local parts=()
  for p in cpp web desktop metainfo; do
    [ -f "$tmp/$p.pot" ] && parts+=("$tmp/$p.pot")
  done
  msgcat --sort-output --add-location=file --no-wrap -o "$1" "${parts[@]}"
}

# languages: the languages of po/LINGUAS, one a line (comments and blank lines skipped).
languages() {
  [ -f po/LINGUAS ] || return 0
  sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n\n' | grep -v '^$' || true
}

make_template "$tmp/kidsaw.pot"

if [ "$1" = update ]; then
  # The committed template's creation date stays when nothing else changed, so an update changes no file
  # that needs no change.
  if [ -f po/kidsaw.pot ] && diff -q <(grep -v '^"POT-Creation-Date:' po/kidsaw.pot) \
    <(grep -v '^"POT-Creation-Date:' "$tmp/kidsaw.pot") >/dev/null; then
    :
  else
    cp "$tmp/kidsaw.pot" po/kidsaw.pot
  fi
  for ll in $(languages); do
    [ -f "po/$ll.po" ] || continue
    msgmerge --quiet --update --no-fuzzy-matching --backup=none --sort-output --add-location=file \
      --no-wrap "po/$ll.po" po/kidsaw.pot
  done
  echo "po: po/kidsaw.pot and $(languages | wc -w) languages updated"
  exit 0
fi

failed=0
if ! diff -u <(grep -v '^"POT-Creation-Date:' po/kidsaw.pot 2>/dev/null) \
  <(grep -v '^"POT-Creation-Date:' "$tmp/kidsaw.pot") >"$tmp/pot.diff"; then
  echo "po/kidsaw.pot is not what the sources mark (scripts/po.sh update writes it):" >&2
  head -40 "$tmp/pot.diff" >&2
  failed=1
fi
for ll in $(languages); do
  po="po/$ll.po"
  if [ ! -f "$po" ]; then
    echo "$po: listed in po/LINGUAS but missing" >&2
    failed=1
    continue
  fi
  # Merged with the sources' template, so a text the file lacks counts as untranslated.
  msgmerge --quiet --no-fuzzy-matching -o "$tmp/$ll.po" "$po" "$tmp/kidsaw.pot"
  if ! stats="$(msgfmt --check --statistics -o /dev/null "$tmp/$ll.po" 2>&1)"; then
    echo "$po: $stats" >&2
    failed=1
    continue
  fi
  whole=1
  for kind in untranslated only-fuzzy; do
    msgattrib --$kind --no-obsolete --no-wrap -o "$tmp/$ll.$kind" "$tmp/$ll.po"
    [ -s "$tmp/$ll.$kind" ] || continue
    while IFS= read -r line; do
      echo "$po: ${kind#only-}: $line" >&2
    done < <(msgcat --no-wrap --no-location "$tmp/$ll.$kind" | awk '
      /^msgctxt / { ctxt = substr($0, 9) " "; next }
      /^msgid / { id = substr($0, 7); inid = 1; next }
      inid && /^"/ { id = (id == "\"\"" ? $0 : substr(id, 1, length(id) - 1) substr($0, 2)); next }
      /^msgstr/ { if (inid && id != "\"\"") print ctxt id; inid = 0; ctxt = "" }')
    whole=0
  done
  if [ $whole -eq 1 ]; then
    echo "$po: $stats"
  else
    failed=1
  fi
done
[ $failed -eq 0 ] || exit 1
echo "po: po/kidsaw.pot is up to date; $(languages | wc -w) languages whole"

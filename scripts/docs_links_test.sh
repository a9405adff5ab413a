#!/usr/bin/env bash
# Every relative link of README.md and docs/*.md leads somewhere: its file
# exists, and its #anchor, when it has one, is a heading of that file as the
# web view names headings (lower case, ASCII punctuation but - and _ dropped,
# spaces as hyphens). Links to the web are not followed; nor are links
# written inside fenced code.
# Usage: scripts/docs_links_test.sh   (from anywhere; plain bash and awk)
set -euo pipefail
cd "$(dirname "$0")/.."

# The anchors of a Markdown file, one a line; a repeated heading's later
# anchors take -1, -2, ... as the web view numbers them.
anchors() {
  awk '
    /^(```|~~~)/ { fenced = !fenced; next }
    fenced || !/^#+ / { next }
    {
      text = $0
      sub(/^#+ +/, "", text)
      text = tolower(text)
      punct = "!\"#$%&'\''()*+,./:;<=>?@[\\]^`{|}~"
      slug = ""
      for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == " ") slug = slug "-"
        else if (index(punct, c) == 0) slug = slug c
      }
      if (slug in seen) print slug "-" seen[slug]++
      else { print slug; seen[slug] = 1 }
    }' "$1"
}

# The links of a Markdown file outside fenced code: one target a line.
links() {
  awk '/^(```|~~~)/ { fenced = !fenced; next } !fenced' "$1" |
    grep -o '\]([^) ]*)' | sed 's/^](//; s/)$//' || true
}

failures=0
for file in README.md docs/*.md; do
  dir=$(dirname "$file")
  while IFS= read -r target; do
    case $target in http://* | https://* | mailto:*) continue ;; esac
    path=${target%%#*}
    anchor=
    [[ $target == *"#"* ]] && anchor=${target#*#}
    resolved=$file
    [ -n "$path" ] && resolved=$dir/$path
    if [ ! -e "$resolved" ]; then
      echo "FAIL: $file: $target: no such file" >&2
      failures=$((failures + 1))
    elif [ -n "$anchor" ] && ! anchors "$resolved" | grep -qxF -- "$anchor"; then
      echo "FAIL: $file: $target: no heading with that anchor in $resolved" >&2
      failures=$((failures + 1))
    fi
  done < <(links "$file")
done
[ "$failures" -eq 0 ] || exit 1
echo "ok: every relative link of README.md and docs/*.md resolves"

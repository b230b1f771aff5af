#!/usr/bin/env bash
# Prints the figures of how the window, the pages and the work hang together, counted in the program's own
# sources (every top-level folder with C++ files, not tests/, bench/, tools/ or third_party/):
#   1. includes of app/uMain.h outside app/
#   2. folder pairs that include each other: a file of a/ includes b/ while a file of b/ includes a/
#      (and, guarded, the pairs that are left when the includes of app/uMain.h are not counted)
#   3. handler reads of a bound control's value: a control that app/SessionWiring.cpp binds to the session
#      (b.text/check/choice/value/index(control, field)) whose value is read as ->text(), ->currentText(),
#      ->isChecked(), ->value(), ->currentIndex() or ->checkedId() anywhere outside app/ and widgets/; the session
#      holds that value, so a handler reads it there
#   4. timers that poll the work: a QTimer whose timeout handler refreshes something from the work
#      (refresh..., Show..., SessionChanged, isModified) instead of following a change
# The patterns are deliberately plain greps; refine them here when the code gives them a new form.
# With --check the script fails when a guarded figure is above 0. A figure is guarded once it has reached 0;
# add its key to `guarded` below when it does (keys: umain pairs pairs-past-window reads timers).
set -euo pipefail
cd "$(dirname "$0")/.."
guarded=(umain pairs pairs-past-window reads timers)

check=0
[ "${1:-}" = "--check" ] && check=1

folders=()
for d in */; do
  d=${d%/}
  case $d in tests | bench | tools | third_party | docs | examples | build*) continue ;; esac
  compgen -G "$d/*.h" >/dev/null || compgen -G "$d/*.cpp" >/dev/null || continue
  folders+=("$d")
done

sources() { for d in "${folders[@]}"; do compgen -G "$d/*.h" || true; compgen -G "$d/*.cpp" || true; done; }
mapfile -t files < <(sources)

# "a b" for every include of folder b by a file of folder a (a != b); $1 = a pattern of includes to leave out
edges() {
  for f in "${files[@]}"; do
    grep -h '^#include "[^/"]*/' "$f" | { [ -n "$1" ] && grep -v -- "$1" || cat; } |
      sed -n "s|^#include \"\([^/\"]*\)/.*|${f%%/*} \1|p" || true
  done | awk '$1 != $2' | sort -u
}
# "a <-> b" for every pair that includes each other
pairs() { awk '{ seen[$1 " " $2] = 1 } END { for (e in seen) { split(e, p, " "); if (p[1] < p[2] && ((p[2] " " p[1]) in seen)) print p[1] " <-> " p[2] } }' | sort; }

umain=$(grep -l '^#include "app/uMain.h"' "${files[@]}" | grep -vc '^app/' || true)
mapfile -t all_pairs < <(edges "" | pairs)
mapfile -t window_free_pairs < <(edges '"app/uMain.h"' | pairs)

# the controls app/SessionWiring.cpp binds: the last name of each b.kind(control, field)
mapfile -t bound < <(sed -n 's/^ *b\.\(text\|check\|choice\|value\|index\)(\([^,]*\),.*/\2/p' app/SessionWiring.cpp |
                       sed 's/.*\(->\|\.\)//' | sort -u)
reads=0
read_lines=()
if [ ${#bound[@]} -gt 0 ]; then
  names=$(IFS='|'; echo "${bound[*]}")
  readers=()
  for f in "${files[@]}"; do case $f in app/* | widgets/*) ;; *) readers+=("$f") ;; esac; done
  mapfile -t read_lines < <(grep -nE "\b($names)->(text|currentText|isChecked|value|currentIndex|checkedId)\(\)" \
                              "${readers[@]}" || true)
  reads=${#read_lines[@]}
fi

mapfile -t poll_lines < <(grep -nE 'QTimer::timeout.*(refresh[A-Za-z]*|Show[A-Za-z]*|SessionChanged|isModified)\(' "${files[@]}" || true)

echo "includes of uMain.h outside app/: $umain"
echo "folder pairs that include each other: ${#all_pairs[@]}"
for p in "${all_pairs[@]}"; do echo "  $p"; done
echo "  of them left when the includes of app/uMain.h are not counted: ${#window_free_pairs[@]}"
for p in "${window_free_pairs[@]}"; do echo "    $p"; done
echo "handler reads of a bound control's value: $reads"
echo "timers that poll the work: ${#poll_lines[@]}"
for l in "${poll_lines[@]}"; do echo "  $l"; done

[ $check -eq 1 ] || exit 0
declare -A figure=([umain]=$umain [pairs]=${#all_pairs[@]} [pairs-past-window]=${#window_free_pairs[@]} [reads]=$reads
                   [timers]=${#poll_lines[@]})
status=0
for key in "${guarded[@]}"; do
  if [ "${figure[$key]}" -ne 0 ]; then
    echo "architecture figure '$key' is ${figure[$key]}; it has to stay 0"
    status=1
  fi
done
if [ ${#read_lines[@]} -gt 0 ] && [[ " ${guarded[*]} " == *" reads "* ]]; then printf '  %s\n' "${read_lines[@]}"; fi
exit $status

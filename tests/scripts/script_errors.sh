#!/usr/bin/env bash
# Exit statuses of the runner: 2 for an unreadable script (naming the line),
# 1 for an until that runs out, 0 for a script that ends.
set -uo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"

printf 'frames 1\nfly 3 4\n' > "$work/bad.txt"
"$runner" --root "$root" "$work/bad.txt" > /dev/null 2> "$work/err.txt"; status=$?
[ $status -eq 2 ] || { echo "bad script gave $status"; exit 1; }
grep -q ':2:' "$work/err.txt" || { echo "line number missing: $(cat "$work/err.txt")"; exit 1; }

"$runner" --root "$root" "$work/missing.txt" > /dev/null 2>&1; status=$?
[ $status -eq 2 ] || { echo "missing script gave $status"; exit 1; }

printf 'until 99 5\n' | "$runner" --root "$root" - > /dev/null 2>&1; status=$?
[ $status -eq 1 ] || { echo "until that runs out gave $status"; exit 1; }

# A day that is none, in the script or on the command line.
for line in 'date 2026-02-30' 'date 14.12.2026' 'date' 'menu now'; do
    printf 'frames 1\n%s\n' "$line" | "$runner" --root "$root" - > /dev/null 2> "$work/err.txt"; status=$?
    [ $status -eq 2 ] && grep -q ':2:' "$work/err.txt" || { echo "'$line' gave $status"; exit 1; }
done
printf 'frames 1\n' | "$runner" --root "$root" --date 2026-13-01 - > /dev/null 2>&1; status=$?
[ $status -eq 2 ] || { echo "--date 2026-13-01 gave $status"; exit 1; }

printf 'frames 3\n' | "$runner" --root "$root" - > /dev/null; status=$?
[ $status -eq 0 ] || { echo "plain script gave $status"; exit 1; }
echo "statuses ok"

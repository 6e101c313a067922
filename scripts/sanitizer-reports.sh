#!/usr/bin/env bash
# Prints the sanitizer reports in a folder of reports (the sanitizers' log
# files, children's included) and exits 1 when there is any, 0 when none.
# A file holding only the list of suppressions used (the toolkit's system
# libraries' leaks, tests/e2e/leak-suppressions.txt) is no report. A
# sanitizer that could not do its work in a process (the leak checker unable
# to stop its threads) is no fault found in the program and is said apart,
# but it fails the run all the same: that process went unchecked.
# Usage: sanitizer-reports.sh FOLDER
set -uo pipefail
folder=$1

faults=0
unchecked=0
while IFS= read -r -d '' report; do
    if grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$report"; then
        echo "==== sanitizer report $report"
        faults=$((faults + 1))
    elif grep -q "Sanitizer has encountered a fatal error" "$report"; then
        echo "==== a sanitizer could not check this process (no fault of the program): $report"
        unchecked=$((unchecked + 1))
    else
        continue
    fi
    cat "$report"
done < <(find "$folder" -type f -print0 | sort -z)

if [ $((faults + unchecked)) -gt 0 ]; then
    echo "$faults sanitizer reports of faults and $unchecked of processes left unchecked: the run fails."
    exit 1
fi
exit 0

# The reader in a desktop session, sourced by desktop_check.sh after the
# session and the desktop: started on the comic with its trace on, found in
# the compositor's window list, waited for until it keeps still, looked at
# in screenshots, closed through the compositor; and its kept placement.

reader_starts=0
reader_pid=""
trace=""

reader_ended() { process_ended "$reader_pid"; }

# wait_for that gives up at once if the reader ends, showing its last output.
wait_for_reader() {
    wait_for --while "$reader_pid" "$@" && return 0
    if reader_ended; then
        echo "the reader's last output:"
        tail -n 20 "$trace"
    fi
    return 1
}

# How many times the trace holds an event.
trace_count() {
    grep -c " $1\$" "$trace"
}

# "x y width height state" of the reader's main window as the compositor
# lists it, its frame included; nothing while it is not listed.
reader_window() {
    desktop_windows | awk -v pid="$reader_pid" \
        '$1 == pid && / framed\.cbz - Panelvue$/ {print $2, $3, $4, $5, $6; exit}'
}
reader_listed() { [ -n "$(reader_window)" ]; }

# "x y width height" of a window of the reader's titled $1 (a dialog), once
# it has a size.
titled_window() {
    desktop_windows | awk -v pid="$reader_pid" -v title="$1" \
        '$1 == pid && $7 == title && NF == 7 && $4 > 0 {print $2, $3, $4, $5; exit}'
}

# Waits until the window and the reader's painting keep still: the same
# listing and the same trace three readings in a row after the first, a
# fifth of a second apart (a compositor may place or tile the window after
# its first frame). Another listing than the main window's may be named:
# "settle titled_window Open".
still_listing=()
last_reading=""
same_readings=0
keeps_still() {
    local now
    now="$("${still_listing[@]}") | $(wc -l <"$trace") trace lines"
    if [ "$now" = "$last_reading" ]; then
        same_readings=$((same_readings + 1))
    else
        same_readings=0
        last_reading=$now
    fi
    [ "$same_readings" -ge 3 ]
}
settle() {
    still_listing=("${@:-reader_window}")
    last_reading=""
    same_readings=0
    wait_for --every 0.2 60 "the window to keep still" keeps_still && return 0
    echo "the last reading: $last_reading"
    return 1
}

# Starts the reader on the comic and waits until page 1 is on screen and
# the window keeps still. Fails the check when it does not come.
start_reader() {
    reader_starts=$((reader_starts + 1))
    trace="$scratch/trace-$reader_starts.log"
    : >"$trace"
    start_as_user "$trace" env QT_LOGGING_RULES="panelvue.trace=true" QT_FORCE_STDERR_LOGGING=1 \
        "${reader_environment[@]}" "$reader" "$comic"
    reader_pid=$started
    # A slow build (the sanitizers') may take a while to show page 1.
    wait_for_reader 120 "page 1 on screen (page-flushed in the trace)" \
        grep -q " page-flushed$" "$trace" || fail "$step: page 1 was never shown"
    wait_for_reader 60 "the reader's window in $desktop's window list" reader_listed ||
        fail "$step: $desktop did not list the reader's window: $(desktop_windows)"
    settle || fail "$step: the window did not keep still"
}

# Closes the window through the compositor, as its close button does; the
# reader keeps its placement as it closes.
close_reader() {
    desktop_close "$reader_pid"
    wait_for 60 "the reader to end once its window was closed" reader_ended ||
        fail "$step: the reader did not end when $desktop closed its window"
    wait "$reader_pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "$step: the reader ended with status $status: $(tail -n 20 "$trace")"
}

# Takes a screenshot named $1 and prints its path.
shot() {
    local file="$scratch/shots/$desktop-$mode-$1.png" answer
    answer=$(desktop_screenshot "$file") || fail "$step: no screenshot could be taken: $answer"
    [ -s "$file" ] || fail "$step: the screenshot $file is empty"
    echo "$file"
}

# The kept placement's record as bytes, one a line, in hexadecimal.
record_bytes() {
    awk '
        { line = line $0 }
        /\\$/ { sub(/\\$/, "", line); next }
        { if (line ~ /^"MAIN_WP"=hex:/) found = line; line = "" }
        END { sub(/^"MAIN_WP"=hex:/, "", found); gsub(/[ \t\r]/, "", found); gsub(/,/, "\n", found)
              print found }' "$settings"
}

# "width height" of the record's normal rectangle: bytes 28 to 43, four
# little-endian signed numbers (left, top, right, bottom).
record_size() {
    record_bytes | awk '
        function hex(text,   value, k) {
            value = 0
            text = tolower(text)
            for (k = 1; k <= length(text); k++)
                value = value * 16 + index("0123456789abcdef", substr(text, k, 1)) - 1
            return value
        }
        { b[NR - 1] = hex($0) }
        function word(at,   v) {
            v = b[at] + 256 * (b[at + 1] + 256 * (b[at + 2] + 256 * b[at + 3]))
            return v >= 2147483648 ? v - 4294967296 : v
        }
        END { if (NR != 44) print "none"; else print word(36) - word(28), word(40) - word(32) }'
}

# Rewrites the record as one closed maximized (its show command, bytes 8 to
# 11, 3), the normal rectangle kept.
record_maximized() {
    local bytes
    mapfile -t bytes < <(record_bytes)
    [ ${#bytes[@]} -eq 44 ] || return 1
    bytes[8]=03
    bytes[9]=00
    bytes[10]=00
    bytes[11]=00
    local record
    record="\"MAIN_WP\"=hex:$(
        IFS=,
        echo "${bytes[*]}"
    )"
    awk -v record="$record" '
        /^"MAIN_WP"=/ {skipping = 1; print record; next}
        skipping && /^  / {next}
        {skipping = 0; print}' "$settings" >"$settings.new" && cat "$settings.new" >"$settings"
    rm -f "$settings.new"
}

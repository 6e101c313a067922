#!/usr/bin/env bash
# The reader as it is installed and packaged: `cmake --install` into a prefix
# that needs every quoting rule of a desktop entry, then `cpack -G DEB`, each
# checked path by path; then the packaged reader, unpacked into a scratch
# root, is started on a small comic and must show its first page. Skips (77)
# only when a packaging tool is missing.
#   deb_package.sh <build folder> <7zz the build links> <version> <comic maker...>
# The comic maker is called with <out.cbz> <pages> after its own arguments.
set -uo pipefail

build=$(cd "$1" && pwd)
seven_zip=$2
version=$3
shift 3
comic_maker=("$@")
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in cmake cpack dpkg dpkg-deb dpkg-shlibdeps setsid; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
# The entry's expected lines below write the scratch path as it is.
[[ $scratch =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the temporary folder $scratch needs quoting"
reader_pid=""
stop_reader() {
    [ -n "$reader_pid" ] || return 0
    # The reader leads a process group of its own: the group goes, with any
    # extractor it started, gently if it will, then by force.
    kill -TERM -- "-$reader_pid" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
        kill -0 -- "-$reader_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$reader_pid" 2>/dev/null
    wait "$reader_pid" 2>/dev/null
    while kill -0 -- "-$reader_pid" 2>/dev/null; do sleep 0.1; done
    reader_pid=""
}
cleanup() {
    stop_reader
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Every path under a folder, files and links only, relative and sorted.
files_under() {
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}

icon_sizes=(16 24 32 48 64 128 256)
expected_files=(
    bin/panelvue
    lib/panelvue/core/7z
    lib/panelvue/panelvue
    share/applications/panelvue.desktop
    share/icons/hicolor/scalable/apps/panelvue.svg
)
for size in "${icon_sizes[@]}"; do
    expected_files+=("share/icons/hicolor/${size}x${size}/apps/panelvue.png")
done
expected_list=$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)

# Width and height of a PNG from its header, as "WxH"; empty for no PNG.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
    read -r -a b <<<"$bytes"
    [ "${b[0]:-}" = 137 ] && [ "${b[1]}" = 80 ] && [ "${b[2]}" = 78 ] && [ "${b[3]}" = 71 ] || return
    echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}

# The installed tree under prefix folder $1 (as the file system has it):
# links and their targets, the executable, the icons; nothing else.
check_tree() {
    local root=$1 what=$2
    local actual
    actual=$(files_under "$root")
    [ "$actual" = "$expected_list" ] ||
        fail "$what holds other files than expected:"$'\n'"$(diff <(echo "$expected_list") <(echo "$actual"))"
    [ -L "$root/bin/panelvue" ] && [ "$(readlink "$root/bin/panelvue")" = ../lib/panelvue/panelvue ] ||
        fail "$what: bin/panelvue is not a link to ../lib/panelvue/panelvue"
    [ -L "$root/lib/panelvue/core/7z" ] && [ "$(readlink "$root/lib/panelvue/core/7z")" = "$seven_zip" ] ||
        fail "$what: lib/panelvue/core/7z is not a link to $seven_zip"
    [ -f "$root/lib/panelvue/panelvue" ] && [ ! -L "$root/lib/panelvue/panelvue" ] &&
        [ -x "$root/lib/panelvue/panelvue" ] || fail "$what: lib/panelvue/panelvue is no executable file"
    cmp -s "$root/share/icons/hicolor/scalable/apps/panelvue.svg" "$source_root/src/res/icons/panelvue.svg" ||
        fail "$what: the scalable icon is not the program's SVG"
    for size in "${icon_sizes[@]}"; do
        local png="$root/share/icons/hicolor/${size}x${size}/apps/panelvue.png"
        [ "$(png_size "$png")" = "${size}x${size}" ] ||
            fail "$what: the ${size}x${size} icon is no PNG of that size ($(png_size "$png"))"
    done
}

# The desktop entry, line for line, for a program at the path given first as
# TryExec, then as Exec.
check_entry() {
    local entry=$1 try_exec=$2 exec=$3 what=$4
    local expected
    expected=$(printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Panelvue' \
        'Comment=Comic File' 'Icon=panelvue' "TryExec=$try_exec" "Exec=$exec %f" \
        'Categories=Graphics;Viewer;' 'MimeType=application/vnd.comicbook+zip;application/x-cbz;')
    [ "$(cat "$entry")" = "$expected" ] ||
        fail "$what's desktop entry differs:"$'\n'"$(diff <(echo "$expected") "$entry")"
    if command -v desktop-file-validate >/dev/null; then
        local report
        report=$(desktop-file-validate "$entry" 2>&1) || fail "$what's entry is not valid: $report"
    else
        echo "SKIP (one check): desktop-file-validate is not installed; $what's entry not validated"
    fi
}

# --- cmake --install, into a prefix with a blank, quotes, a dollar, a percent,
# parentheses, a semicolon and backticks.
odd_name='comic "books" 100% $HOME (a);`x`'
prefix="$scratch/$odd_name"
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    fail "cmake --install failed:"$'\n'"$(cat "$scratch/install.log")"
fi
check_tree "$prefix" "the installed prefix"
check_entry "$prefix/share/applications/panelvue.desktop" \
    "$scratch/$odd_name/bin/panelvue" \
    "\"$scratch/comic \\\\\"books\\\\\" 100%% \\\\\$HOME (a);\\\\\`x\\\\\`/bin/panelvue\"" \
    "the installed prefix"
echo "ok: cmake --install lays out the reader under the prefix"

# --- cpack -G DEB
package_folder="$scratch/package"
if ! (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package_folder") \
    >"$scratch/cpack.log" 2>&1; then
    fail "cpack failed:"$'\n'"$(cat "$scratch/cpack.log")"
fi
package_name="panelvue_${version}_$(dpkg --print-architecture).deb"
made=$(cd "$package_folder" && ls -- *.deb 2>/dev/null)
[ "$made" = "$package_name" ] || fail "cpack made '$made', not $package_name"
package="$package_folder/$package_name"

# Its contents: the files above under usr/, and the folders that hold them.
expected_entries=$(for file in "${expected_files[@]}"; do
    path="./usr/$file"
    echo "$path"
    while [ "$path" != . ]; do
        path=$(dirname "$path")
        [ "$path" = . ] || echo "$path/"
    done
done | LC_ALL=C sort -u)
listed=$(dpkg-deb -c "$package" | awk '{print $6}' | LC_ALL=C sort)
[ "$listed" = "$expected_entries" ] ||
    fail "the package holds other paths than expected:"$'\n'"$(diff <(echo "$expected_entries") <(echo "$listed"))"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libturbojpeg0 7zip qt6-qpa-plugins; do
    found=no
    IFS=',' read -r -a clauses <<<"$depends"
    for clause in "${clauses[@]}"; do
        read -r name _ <<<"$clause"
        [ "$name" = "$needed" ] && found=yes
    done
    [ "$found" = yes ] || fail "Depends does not name $needed: $depends"
done

root="$scratch/root"
dpkg -x "$package" "$root" || fail "dpkg -x could not unpack the package"
check_tree "$root/usr" "the package"
check_entry "$root/usr/share/applications/panelvue.desktop" /usr/bin/panelvue /usr/bin/panelvue \
    "the package"
echo "ok: cpack made $package_name with the expected paths; Depends: $depends"

# --- the packaged reader, started through its bin/ link on a 3-page comic
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
comic="$scratch/comic.cbz"
"${comic_maker[@]}" "$comic" 3 >/dev/null || fail "no comic could be made with ${comic_maker[*]}"
export QT_LOGGING_RULES="panelvue.trace=true"
errors="$scratch/reader.err"

# Starts the packaged reader on the comic and waits for its first page.
start_reader() {
    setsid "$root/usr/bin/panelvue" "$comic" </dev/null >/dev/null 2>"$errors" &
    reader_pid=$!
    local shown=no
    for ((i = 0; i < 600; i++)); do
        if grep -qE '^panelvue\.trace: [0-9]+ page-on-screen$' "$errors"; then
            shown=yes
            break
        fi
        kill -0 "$reader_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$shown" = yes ] || fail "the packaged reader showed no page within a minute:"$'\n'"$(cat "$errors")"
}

# Outside the folders the desktop reads, the unpacked tree is no installed
# copy for the desktop: the reader names itself in a per-user entry.
export XDG_DATA_DIRS=/usr/share
start_reader

# The comic was unpacked by the packaged core/7z into a work folder of its own.
work_folders=$(find "$XDG_DATA_HOME/Tindlework" -mindepth 1 -maxdepth 1 -type d -name 'tmpImageName*' 2>/dev/null)
[ -n "$work_folders" ] || fail "no work folder was made under $XDG_DATA_HOME/Tindlework"
pages=$(find "$XDG_DATA_HOME/Tindlework" -type f -iname '*.jpg' | wc -l)
[ "$pages" -eq 3 ] || fail "the work folder holds $pages pages, not the comic's 3"

per_user_entry="$XDG_DATA_HOME/applications/panelvue.desktop"
grep -qxF "Exec=$root/usr/lib/panelvue/panelvue %f" "$per_user_entry" 2>/dev/null ||
    fail "the per-user entry does not start the packaged reader:"$'\n'"$(cat "$per_user_entry" 2>&1)"
grep -qxF "application/vnd.comicbook+zip=panelvue.desktop;" "$XDG_CONFIG_HOME/mimeapps.list" ||
    fail "mimeapps.list does not name the reader:"$'\n'"$(cat "$XDG_CONFIG_HOME/mimeapps.list" 2>&1)"
stop_reader
echo "ok: the packaged reader showed page 1 and made itself the comics' handler"

# Where the desktop reads the package's share/, as after installing it, the
# installed entry names the reader: the per-user one is cleared away.
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
start_reader
[ ! -e "$per_user_entry" ] || fail "the installed reader left a per-user entry:"$'\n'"$(cat "$per_user_entry")"
if command -v xdg-mime >/dev/null; then
    default=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION xdg-mime query default application/vnd.comicbook+zip)
    [ "$default" = panelvue.desktop ] || fail "xdg-mime names '$default' as the comics' handler"
fi
stop_reader
echo "PASS: the packaged reader showed page 1 and relies on its installed entry once installed"

#!/usr/bin/env bash
# The reader as it is installed and packaged: `cmake --install` into a prefix
# that needs every quoting rule of a desktop entry, then `cpack -G DEB`, each
# checked path by path, and the package by lintian where it is installed;
# then the packaged reader, unpacked into a scratch root, is started on a
# small comic and must show its first page and be the comics' handler. The
# desktop tools read folders of the check's own, so that other programs on
# the machine cannot stand in for the reader. Skips (77) only when a
# packaging tool is missing.
#   deb_package.sh <build folder> <7zz the build links> <version> <comic maker...>
# The comic maker is called with <out.cbz> <pages> after its own arguments.
set -uo pipefail

build=$(cd "$1" && pwd)
seven_zip=$2
version=$3
shift 3
comic_maker=("$@")
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../lib/scratch.sh
source "$source_root/tests/lib/scratch.sh"

need_tools cmake cpack dpkg dpkg-deb dpkg-shlibdeps setsid

make_scratch
# The entry's expected lines below write the scratch path as it is.
[[ $scratch =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the temporary folder $scratch needs quoting"
reader_pid=""
# The reader leads a process group of its own: the group goes, with any
# extractor it started.
stop_reader() {
    [ -n "$reader_pid" ] || return 0
    stop_processes "-$reader_pid"
    reader_pid=""
}
at_exit stop_reader

# Every path under a folder, files and links only, relative and sorted.
files_under() {
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}

icon_sizes=(16 24 32 48 64 128 256)
metainfo=com.example.panelvue.metainfo.xml
# What `cmake --install` puts under the prefix.
expected_files=(
    bin/panelvue
    bin/panelvue-thumbnailer
    lib/panelvue/core/7z
    lib/panelvue/panelvue
    share/applications/panelvue.desktop
    share/icons/hicolor/scalable/apps/panelvue.svg
    share/man/man1/panelvue.1
    share/man/man1/panelvue-thumbnailer.1
    share/metainfo/$metainfo
    share/thumbnailers/panelvue.thumbnailer
)
for size in "${icon_sizes[@]}"; do
    expected_files+=("share/icons/hicolor/${size}x${size}/apps/panelvue.png")
done
# What the package puts under /usr: the same, its manual pages compressed,
# and what Debian wants of every package.
package_files=(share/doc/panelvue/copyright share/doc/panelvue/changelog.gz)
[ -f "$source_root/src/res/debian/lintian-overrides" ] &&
    package_files+=(share/lintian/overrides/panelvue)
for file in "${expected_files[@]}"; do
    [[ $file == share/man/* ]] && file+=.gz
    package_files+=("$file")
done

# Width and height of a PNG from its header, as "WxH"; empty for no PNG.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
    read -r -a b <<<"$bytes"
    [ "${b[0]:-}" = 137 ] && [ "${b[1]}" = 80 ] && [ "${b[2]}" = 78 ] && [ "${b[3]}" = 71 ] || return
    echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}

# The installed tree under prefix folder $1 (as the file system has it), which
# the installed system sees at $3, and which holds the files named after $4
# and nothing else: links and their targets, the executable, the icons, the
# AppStream description.
check_tree() {
    local root=$1 what=$2 seen_at=$3
    shift 3
    local expected actual
    expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
    actual=$(files_under "$root")
    [ "$actual" = "$expected" ] ||
        fail "$what holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
    [ -L "$root/bin/panelvue" ] && [ "$(readlink "$root/bin/panelvue")" = ../lib/panelvue/panelvue ] ||
        fail "$what: bin/panelvue is not a link to ../lib/panelvue/panelvue"
    # Absolute, or (in the package, where both lie under /usr) relative, as
    # Debian wants; either way reaching the 7-Zip the build links.
    local extractor
    extractor=$(readlink "$root/lib/panelvue/core/7z")
    [[ $extractor == /* ]] || extractor=$(realpath -ms "$seen_at/lib/panelvue/core/$extractor")
    [ -L "$root/lib/panelvue/core/7z" ] && [ "$extractor" = "$seven_zip" ] ||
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
    cmp -s "$root/share/metainfo/$metainfo" "$source_root/src/res/desktop/$metainfo" ||
        fail "$what: the AppStream description is not src/res/desktop/$metainfo"
}

# A file compressed as Debian wants (gzip -9n): maximum compression, no name
# and no time stored; and what it holds is the source file given.
check_gzip() {
    local compressed=$1 source=$2 what=$3
    local header
    header=$(od -An -tu1 -N9 "$compressed" | tr -s ' \n' ' ')
    read -r -a h <<<"$header"
    [ "${h[0]:-}" = 31 ] && [ "${h[1]}" = 139 ] || fail "$what is not gzip-compressed"
    (((h[3] & 8) == 0)) || fail "$what stores a file name (not gzip -n)"
    [ "${h[4]}${h[5]}${h[6]}${h[7]}" = 0000 ] || fail "$what stores a time (not gzip -n)"
    [ "${h[8]}" = 2 ] || fail "$what is not compressed at the best level (not gzip -9)"
    cmp -s <(gzip -dc "$compressed") "$source" || fail "$what does not hold $source"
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

# The thumbnailer entry, line for line, for a thumbnailer at the path given
# first as TryExec, then as Exec; and the thumbnailer is an executable file
# beside the reader's link.
check_thumbnailer_entry() {
    local root=$1 try_exec=$2 exec=$3 what=$4
    local expected
    expected=$(printf '%s\n' '[Thumbnailer Entry]' "TryExec=$try_exec" "Exec=$exec -s %s %i %o" \
        'MimeType=application/vnd.comicbook+zip;application/x-cbz;')
    [ "$(cat "$root/share/thumbnailers/panelvue.thumbnailer")" = "$expected" ] ||
        fail "$what's thumbnailer entry differs:"$'\n'"$(diff <(echo "$expected") "$root/share/thumbnailers/panelvue.thumbnailer")"
    [ -f "$root/bin/panelvue-thumbnailer" ] && [ ! -L "$root/bin/panelvue-thumbnailer" ] &&
        [ -x "$root/bin/panelvue-thumbnailer" ] || fail "$what: bin/panelvue-thumbnailer is no executable file"
}

# --- cmake --install, into a prefix with a blank, quotes, a dollar, a percent,
# parentheses, a semicolon and backticks.
odd_name='comic "books" 100% $HOME (a);`x`'
prefix="$scratch/$odd_name"
install_build "$build" "$prefix"
check_tree "$prefix" "the installed prefix" "$prefix" "${expected_files[@]}"
cmp -s "$prefix/share/man/man1/panelvue.1" "$source_root/docs/man/panelvue.1" ||
    fail "the installed manual page is not docs/man/panelvue.1"
check_entry "$prefix/share/applications/panelvue.desktop" \
    "$scratch/$odd_name/bin/panelvue" \
    "\"$scratch/comic \\\\\"books\\\\\" 100%% \\\\\$HOME (a);\\\\\`x\\\\\`/bin/panelvue\"" \
    "the installed prefix"
cmp -s "$prefix/share/man/man1/panelvue-thumbnailer.1" "$source_root/docs/man/panelvue-thumbnailer.1" ||
    fail "the installed thumbnailer manual page is not docs/man/panelvue-thumbnailer.1"
check_thumbnailer_entry "$prefix" "$scratch/$odd_name/bin/panelvue-thumbnailer" \
    "\"$scratch/comic \\\\\"books\\\\\" 100%% \\\\\$HOME (a);\\\\\`x\\\\\`/bin/panelvue-thumbnailer\"" \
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
expected_entries=$(for file in "${package_files[@]}"; do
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

# Owned by root, and readable by all: folders 0755, files 0644, the program
# 0755, as Debian installs them.
modes=$(dpkg-deb -c "$package" | awk '{
    path = $6
    if ($2 != "root/root") print path ": owned by " $2
    if (substr($1, 1, 1) == "d") want = "drwxr-xr-x"
    else if (substr($1, 1, 1) == "l") want = "lrwxrwxrwx"
    else if (path == "./usr/lib/panelvue/panelvue") want = "-rwxr-xr-x"
    else if (path == "./usr/bin/panelvue-thumbnailer") want = "-rwxr-xr-x"
    else want = "-rw-r--r--"
    if ($1 != want) print path ": " $1 ", not " want
}')
[ -z "$modes" ] || fail "the package's modes or owners are wrong:"$'\n'"$modes"

# Whether a field of the package's control file names a package.
field_names() {
    local field=$1 needed=$2 clause name
    local clauses
    IFS=',' read -r -a clauses <<<"$(dpkg-deb -f "$package" "$field")"
    for clause in "${clauses[@]}"; do
        read -r name _ <<<"$clause"
        [ "$name" = "$needed" ] && return 0
    done
    return 1
}
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libturbojpeg0 7zip qt6-qpa-plugins; do
    field_names Depends "$needed" || fail "Depends does not name $needed: $depends"
done
# The desktop's own look: native Wayland windows and the desktop's dialogs.
recommends=$(dpkg-deb -f "$package" Recommends)
for wanted in qt6-wayland qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme; do
    field_names Recommends "$wanted" || fail "Recommends does not name $wanted: $recommends"
done

root="$scratch/root"
dpkg -x "$package" "$root" || fail "dpkg -x could not unpack the package"
check_tree "$root/usr" "the package" /usr "${package_files[@]}"
check_gzip "$root/usr/share/man/man1/panelvue.1.gz" "$source_root/docs/man/panelvue.1" \
    "the package's manual page"
check_gzip "$root/usr/share/man/man1/panelvue-thumbnailer.1.gz" \
    "$source_root/docs/man/panelvue-thumbnailer.1" "the package's thumbnailer manual page"
check_gzip "$root/usr/share/doc/panelvue/changelog.gz" "$source_root/src/res/debian/changelog" \
    "the package's changelog"
cmp -s "$root/usr/share/doc/panelvue/copyright" "$source_root/src/res/debian/copyright" ||
    fail "the package's copyright file is not src/res/debian/copyright"
check_entry "$root/usr/share/applications/panelvue.desktop" /usr/bin/panelvue /usr/bin/panelvue \
    "the package"
check_thumbnailer_entry "$root/usr" /usr/bin/panelvue-thumbnailer /usr/bin/panelvue-thumbnailer \
    "the package"
echo "ok: cpack made $package_name with the expected paths; Depends: $depends"

# lintian's errors and warnings fail the check; the tags the package keeps
# are in its overrides, each with its reason. Its notes (info, pedantic) are
# shown but do not count.
if command -v lintian >/dev/null; then
    if ! report=$(lintian --fail-on error,warning --display-info --pedantic "$package" 2>&1); then
        fail "lintian finds errors or warnings in the package:"$'\n'"$report"
    fi
    echo "ok: lintian passes the package${report:+; its notes:}"
    [ -z "$report" ] || echo "$report"
else
    echo "SKIP (one check): lintian is not installed; the package not checked by it"
fi

# --- the packaged reader, started through its bin/ link on a 3-page comic

# Its core/7z reaches 7zz relatively, as on an installed system, where the
# 7zip package it depends on has put it: the scratch root gets that file too,
# as a link to the system's.
if [[ $seven_zip == /usr/* ]] && [ ! -e "$root$seven_zip" ]; then
    mkdir -p "$root$(dirname "$seven_zip")"
    ln -s "$seven_zip" "$root$seven_zip"
fi
use_scratch_home
export QT_QPA_PLATFORM=offscreen
comic="$scratch/comic.cbz"
"${comic_maker[@]}" "$comic" 3 >/dev/null || fail "no comic could be made with ${comic_maker[*]}"
export QT_LOGGING_RULES="panelvue.trace=true"
errors="$scratch/reader.err"

# The desktop's folders are the check's own. Its shared data folders hold the
# system's MIME database (types, no handlers) and, in turn, nothing else, the
# package's share/, or an installed prefix's share/: the machine's other
# programs (another reader of comics) are never among the handlers. Its
# configuration is the user's alone, and no desktop session is named.
desktop_share="$scratch/desktop-share"
mkdir -p "$desktop_share" "$scratch/config-dirs"
[ -d /usr/share/mime ] && ln -s /usr/share/mime "$desktop_share/mime"
export XDG_CONFIG_DIRS="$scratch/config-dirs"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_MENU_PREFIX KDE_FULL_SESSION KDE_SESSION_VERSION \
    GNOME_DESKTOP_SESSION_ID

# The handler xdg-mime names for both comic types, as "type=handler" lines.
# Started with only the folders above, it takes the freedesktop rules as
# they are, whatever session runs the check.
comic_handlers() {
    local type
    for type in application/vnd.comicbook+zip application/x-cbz; do
        echo "$type=$(env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_DATA_HOME="$XDG_DATA_HOME" \
            XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_DIRS="$XDG_DATA_DIRS" \
            XDG_CONFIG_DIRS="$XDG_CONFIG_DIRS" xdg-mime query default "$type" 2>&1)"
    done
}
reader_is_the_handler() {
    local what=$1
    command -v xdg-mime >/dev/null || {
        echo "SKIP (one check): xdg-mime is not installed; $what not asked"
        return
    }
    local expected handlers
    expected=$(printf '%s\n' application/vnd.comicbook+zip=panelvue.desktop \
        application/x-cbz=panelvue.desktop)
    handlers=$(comic_handlers)
    [ "$handlers" = "$expected" ] || fail "$what: xdg-mime names other handlers:"$'\n'"$handlers"
}

# Starts the reader under prefix $1 (the package's usr/ unless given) on the
# comic, and waits for its first page.
page_shown() { grep -qE '^panelvue\.trace: [0-9]+ page-on-screen$' "$errors"; }
start_reader() {
    local reader_prefix=${1:-$root/usr}
    setsid "$reader_prefix/bin/panelvue" "$comic" </dev/null >/dev/null 2>"$errors" &
    reader_pid=$!
    local waited
    waited=$(wait_for --while "$reader_pid" 120 "the reader to show a page (page-on-screen)" page_shown) ||
        fail "the packaged reader showed no page: $waited"$'\n'"$(cat "$errors")"
}

# Outside the folders the desktop reads, the unpacked tree is no installed
# copy for the desktop: the reader names itself in a per-user entry, and the
# desktop takes that entry as the comics' handler.
export XDG_DATA_DIRS="$desktop_share"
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
reader_is_the_handler "the packaged reader outside the desktop's folders"
stop_reader
echo "ok: the packaged reader showed page 1 and made itself the comics' handler"

# Where the desktop reads the package's share/, as after installing it, the
# installed entry names the reader: the per-user one is cleared away. (Its
# Exec, /usr/bin/panelvue, is only there once the package is installed: the
# desktop tools pass over it until then, so they are asked below, of an
# installed prefix.)
export XDG_DATA_DIRS="$root/usr/share:$desktop_share"
start_reader
[ ! -e "$per_user_entry" ] || fail "the installed reader left a per-user entry:"$'\n'"$(cat "$per_user_entry")"
stop_reader
echo "ok: the packaged reader relies on the package's entry once the desktop reads it"

# Installed where its entry's Exec exists, the reader is the comics' handler
# through that entry alone.
installed="$scratch/installed"
install_build "$build" "$installed"
export XDG_DATA_DIRS="$installed/share:$desktop_share"
start_reader "$installed"
[ ! -e "$per_user_entry" ] || fail "the installed reader wrote a per-user entry:"$'\n'"$(cat "$per_user_entry")"
reader_is_the_handler "the installed reader"
stop_reader
echo "PASS: the packaged reader showed page 1, and the installed one is the comics' handler through its installed entry"

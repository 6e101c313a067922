# Sourced by the checks that ask a desktop's thumbnail client for covers:
# what they ask for and where the client caches the answer.

# Each comic type the thumbnailer registers, in the two sizes every desktop
# asks for: "type flavour longer-side".
client_cases=(
    "application/vnd.comicbook+zip normal 128"
    "application/x-cbz large 256"
)

# Where the thumbnail cache keeps flavour $2 of the file at path $1, named by
# the MD5 of its URI (the checks' paths need no escaping but the blank).
cached_path() {
    local uri="file://${1// /%20}" flavour=$2
    echo "$XDG_CACHE_HOME/thumbnails/$flavour/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png"
}

#!/usr/bin/env bash
# Fails when a layer that must stay windowless links the window framework.
#
#   check-layering.sh SOURCE_DIR
#   check-layering.sh --add-link FROM TO SOURCE_DIR
#
# The engine, the unpacker and the desktop association run without a window
# (the benchmarks, the fuzzers and the association's own tests rely on it), so
# none of them may reach the framework library or the toolkit's widgets
# through any chain of links, public or private. The source tree is
# configured in a scratch folder with the link graph written out, and every
# path through it is followed.
#
# --add-link adds one link to the graph before the check, to show that the
# check sees such a link: the check must then fail and name the path.
set -euo pipefail

extra_from="" extra_to=""
if [ "${1:-}" = "--add-link" ]; then
    extra_from=$2 extra_to=$3
    shift 3
fi
source_dir=$(cd "$1" && pwd)

windowless=(panelvue_engine panelvue_unpack panelvue_shell panelvue_thumbnail)
forbidden=(panelvue_framework Qt6::Widgets)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$source_dir" -B "$scratch/build" -G Ninja -DPANELVUE_TESTS=OFF \
    -DPANELVUE_BENCH=OFF --graphviz="$scratch/graph/links.dot" >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log" >&2
    echo "layering: the source tree does not configure" >&2
    exit 2
fi

# The graph's edges carry their targets' names as a comment: "// A -> B".
edges="$scratch/edges"
sed -n 's#.*// \(.*\) -> \(.*\)$#\1 \2#p' "$scratch/graph/links.dot" >"$edges"
[ -n "$extra_from" ] && echo "$extra_from $extra_to" >>"$edges"
if ! grep -q '^panelvue_engine ' "$edges"; then
    echo "layering: the link graph names no panelvue_engine; has the target been renamed?" >&2
    exit 2
fi

# A breadth-first walk from each windowless layer, remembering how each
# target was reached, so that a violation is reported with its whole path.
awk -v starts="${windowless[*]}" -v bad="${forbidden[*]}" '
    { next_of[$1] = next_of[$1] " " $2 }
    END {
        split(bad, forbidden_list, " ")
        for (f in forbidden_list) is_forbidden[forbidden_list[f]] = 1
        n_starts = split(starts, start_list, " ")
        failed = 0
        for (s = 1; s <= n_starts; s++) {
            delete came_from
            start = start_list[s]
            queue[1] = start; head = 1; tail = 1; came_from[start] = ""
            while (head <= tail) {
                node = queue[head++]
                count = split(next_of[node], successors, " ")
                for (i = 1; i <= count; i++) {
                    succ = successors[i]
                    if (succ in came_from) continue
                    came_from[succ] = node
                    queue[++tail] = succ
                    if (succ in is_forbidden) {
                        path = succ
                        for (step = node; step != ""; step = came_from[step]) path = step " -> " path
                        printf "layering: %s reaches %s: %s\n", start, succ, path
                        failed = 1
                    }
                }
            }
        }
        exit failed
    }' "$edges"
echo "layering: ${windowless[*]} reach none of ${forbidden[*]}"

# The steps every script here shares to run a program on an X display of its own: sourced,
# not run.

# need_tools PACKAGES TOOL...: exits 77 (a skip) when a tool is missing, naming the Debian
# packages that hold them.
need_tools() {
    local packages=$1
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (Debian packages $packages)"
            exit 77
        fi
    done
}

# start_display SIZE: a fresh home ($home) with a private runtime folder, and an Xvfb display
# of that size (its number $number, its process $xvfb). Exits when Xvfb does not start.
start_display() {
    home=$(mktemp -d)
    local fifo="$home/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 20 number <"$fifo" || {
        echo "Xvfb did not start"
        kill $xvfb 2>/dev/null
        exit 1
    }
    rm -f "$fifo"
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
}

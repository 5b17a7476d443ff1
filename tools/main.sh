#!/usr/bin/env bash
# The main job: installs what is needed, builds what the job runs (the
# `product` target: the libraries, stand-ins, host programs, tools and the
# sample printer, no tests), installs the shipped sample printer into a fresh
# system root (build/main-root), prints the sample document on it into a job
# file and lists that job with the stream inspector.
#   tools/main.sh          the listing goes to build/main-job.txt
#   tools/main.sh --list   the listing is printed as well
# tools/test.sh later builds the rest of the same build/ tree.
set -euo pipefail
cd "$(dirname "$0")/.."
list=0
case "${1:-}" in
  --list) list=1 ;;
  "") ;;
  *) echo "usage: $0 [--list]" >&2; exit 2 ;;
esac
mkdir -p build

echo "main: installing the Debian packages the build needs (tools/setup.sh)"
bash tools/setup.sh

echo "main: building the product into build/ (log: build/main-build.log)"
cmake -S . -B build > build/main-build.log 2>&1 || { tail -n 40 build/main-build.log >&2; exit 1; }
# The build's own "[ NN%]" lines show its progress: on a terminal as one
# line that keeps changing, otherwise at every tenth.
progress() {
  local last=-1 pct line
  while IFS= read -r line; do
    printf '%s\n' "$line" >> build/main-build.log
    [[ $line =~ ^\[\ *([0-9]+)%\] ]] || continue
    pct=${BASH_REMATCH[1]}
    if [ -t 1 ]; then
      printf '\r  %3d%%' "$pct"
    elif [ $((pct / 10)) -gt $((last / 10)) ] || [ "$last" -lt 0 ]; then
      printf '  %3d%%\n' "$pct"
    fi
    last=$pct
  done
  [ -t 1 ] && printf '\n'
  return 0
}
if ! cmake --build build --target product -j "$(nproc)" 2>&1 | progress; then
  echo "main: the build failed; the end of build/main-build.log:" >&2
  tail -n 40 build/main-build.log >&2
  exit 1
fi

export PCLDRV_ROOT="$PWD/build/main-root"
echo "main: installing the sample printer into $PCLDRV_ROOT"
rm -rf "$PCLDRV_ROOT"
build/bin/pclinstall | sed 's/^/  /'
# The text pages use the machine's TrueType fonts: pclinstall gives the
# fresh root's font folder the Liberation and DejaVu faces that
# tools/setup.sh installs.

echo "main: printing samples/documents/shapes.pdoc"
report=$(build/bin/pclprint samples/documents/shapes.pdoc)
sed 's/^/  /' <<<"$report"
job=$(sed -n 's/^job file: //p' <<<"$report")

listing=build/main-job.txt
echo "main: listing the job with build/bin/pclxlinspect into $listing"
build/bin/pclxlinspect "$job" > "$listing"
ticket=$(sed -n 's/^TICKET //p' "$listing" | head -n 1)
echo "  ticket: ${ticket:-none}"
echo "  PJL lines: $(grep -c '^PJL ' "$listing"), listing lines: $(wc -l < "$listing")"
if [ "$list" -eq 1 ]; then
  cat "$listing"
else
  echo "  (tools/main.sh --list prints the listing; build/bin/pclxlinspect $job lists it again)"
fi

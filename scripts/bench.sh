#!/usr/bin/env bash
# Times bin/folioscan against the plain tesseract command on the same images,
# in one run, and prints medians and their ratio. Not a test: these machines
# are shared, so read ratios, not absolute seconds.
#
#   scripts/bench.sh [IMAGE ...]    (default: the sample page and, when
#                                    ../shared/eval is there, one page a group)
# Env: RUNS (default 5), MODE (folioscan's output mode, default --text).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
MODE=${MODE:---text}

need=()
for p in hyperfine time tesseract-ocr; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq "${need[@]}" >&2
fi
[ -x bin/folioscan ] || { echo "build first: make build" >&2; exit 1; }

images=("$@")
if [ ${#images[@]} -eq 0 ]; then
  images=(samples/sample_page.png)
  eval=../shared/eval/data
  for f in english_pages/scribe_filing_01.png russian_pages/rudiss_p12.png \
           tables/icdar13_eu002_p1.png screenshots_photos/sroie_010.jpg; do
    [ -f "$eval/$f" ] && images+=("$eval/$f")
  done
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-40s %10s %10s %10s %8s %8s %9s %9s\n' image folioscan tess tess_omp1 ratio ratio1 rss_fs_MB rss_te_MB
for img in "${images[@]}"; do
  hyperfine -N --runs "$RUNS" --warmup 1 --export-json "$tmp/h.json" \
    "bin/folioscan $img $MODE" \
    "tesseract $img - -l rus+eng" \
    "env OMP_THREAD_LIMIT=1 tesseract $img - -l rus+eng" >/dev/null 2>&1
  /usr/bin/time -f %M -o "$tmp/fs" bin/folioscan "$img" "$MODE" >/dev/null 2>&1 || true
  /usr/bin/time -f %M -o "$tmp/te" tesseract "$img" - -l rus+eng >/dev/null 2>&1 || true
  python3 - "$tmp/h.json" "$img" "$(tail -1 "$tmp/fs")" "$(tail -1 "$tmp/te")" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
fs, te, te1 = (x["median"] for x in r)
name = sys.argv[2].split("/")[-1]
print(f"{name:<40} {fs:10.2f} {te:10.2f} {te1:10.2f} {fs/te:8.2f} {fs/te1:8.2f} "
      f"{int(sys.argv[3])/1024:9.0f} {int(sys.argv[4])/1024:9.0f}")
PY
done
echo "seconds are medians of $RUNS runs; ratio = folioscan / tesseract, ratio1 = against tesseract with OMP_THREAD_LIMIT=1" >&2

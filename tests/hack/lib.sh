# Shared by the hack's end-to-end cases and its benchmark: the hack started and ended as a host
# starts and ends it, the text it draws found on the screen and measured. The private Xvfb, the
# screenshots and the cleaning up are the Windows cases' own (tests/e2e/lib.sh), which also run the
# Windows build under Wine where a case compares the two.
# Expects SCRZELK_HACK (the hack), SCRZELK_XPROBE (tests/hack/probe) and SCRZELK_WORK (a folder in
# the build tree); SCRZELK_WINDOWS_SCR (the 64-bit Windows build) where a case runs it too.

: "${SCRZELK_HACK:?}" "${SCRZELK_XPROBE:?}" "${SCRZELK_WORK:?}"
export SCRZELK_SCR=${SCRZELK_WINDOWS_SCR:-unused} SCRZELK_WINTEST=${SCRZELK_WINTEST:-unused}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# A pixel counts as text when it is brighter than this much of full scale, as in the Windows cases.
HACK_FUZZ=8%
# How long the hack may take to show its first frame; it takes well under a second on an idle machine.
HACK_START_LIMIT=20

# hack_start ARGS...: the hack with these arguments, its output kept; its process id in HACK_PID,
# its standard error in HACK_ERR. HACK_ENV, an array, is put in its environment.
hack_start() {
  local runs="$SCRZELK_WORK/scratch/$E2E_NAME-runs"
  mkdir -p "$runs"
  HACK_ERR="$runs/$(date +%s%N).err"
  env "${HACK_ENV[@]}" "$SCRZELK_HACK" "$@" >"${HACK_ERR%.err}.out" 2>"$HACK_ERR" &
  HACK_PID=$!
  E2E_PIDS+=("$HACK_PID")
  HACK_STARTED_NS=$(date +%s%N)
  e2e_log "started: scrzelk $* (pid $HACK_PID)"
}
HACK_ENV=()

hack_running() { kill -0 "$HACK_PID" 2>/dev/null; }

# hack_wait_lit [REGION]: waits until the screen (or the crop REGION, WxH+X+Y) shows something lit;
# fails when the hack ends first or nothing shows within HACK_START_LIMIT seconds.
hack_wait_lit() {
  local region=${1:-} shot="$SCRZELK_WORK/scratch/$E2E_NAME-wait.png" end=$(( $(date +%s) + HACK_START_LIMIT ))
  mkdir -p "${shot%/*}"
  while :; do
    hack_running || e2e_fail "the hack ended before it drew anything: $(tail -n 5 "$HACK_ERR")"
    e2e_shot "$shot"
    if e2e_above 0.0005 "$(e2e_lit "$shot" "$region")"; then
      e2e_log "drawn $(( ($(date +%s%N) - HACK_STARTED_NS) / 1000000 )) ms after the start (as a screenshot first saw it)"
      return 0
    fi
    [ "$(date +%s)" -lt "$end" ] || e2e_fail "nothing drawn${region:+ in $region} within $HACK_START_LIMIT s"
    sleep 0.1
  done
}

# hack_end SIGNAL [SECONDS]: sends the signal and waits up to SECONDS (1) for the hack to end; its
# exit status in HACK_RC, how long it took in HACK_END_MS. Fails when it is still running then.
hack_end() {
  local signal=$1 limit=${2:-1} sent
  sent=$(date +%s%N)
  kill "-$signal" "$HACK_PID" 2>/dev/null || true
  hack_wait_end "$limit" "$sent" "SIG$signal"
}

# hack_wait_end SECONDS SINCE_NS WHAT: waits for the hack to end, SECONDS after SINCE_NS at most.
hack_wait_end() {
  local limit=$1 since=$2 what=$3 deadline
  deadline=$(( since + limit * 1000000000 ))
  while hack_running; do
    [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "the hack still runs ${limit} s after $what"
    sleep 0.01
  done
  HACK_END_MS=$(( ($(date +%s%N) - since) / 1000000 ))
  set +e; wait "$HACK_PID"; HACK_RC=$?; set -e
  e2e_log "ended ${HACK_END_MS} ms after $what, exit status $HACK_RC"
}

# hack_box FILE [REGION]: "WIDTH HEIGHT LEFT TOP" of the smallest box around all lit pixels of the
# picture (or of the crop REGION, the box then within it); "0 0 0 0" when nothing is lit.
hack_box() {
  local crop=()
  [ -n "${2:-}" ] && crop=(-crop "$2" +repage)
  convert "$1" "${crop[@]}" -fuzz "$HACK_FUZZ" -fill black -opaque black -bordercolor black -border 1 \
    -format '%@' info: 2>/dev/null | awk -F'[x+]' '$1 > 0 && $2 > 0 && !($1 == 1 && $2 == 1) { print $1, $2, $3 - 1, $4 - 1; next } { print 0, 0, 0, 0 }'
}

# hack_boxes NAME COUNT REGION: COUNT screenshots a moment apart; sets HACK_BOX_W and HACK_BOX_H,
# the medians of the text boxes that lie wholly inside REGION (WxH+X+Y): a box touching its edge may
# be cut there. Fails unless half of the shots give such a box.
hack_boxes() {
  local name=$1 count=$2 region=$3 shots="$SCRZELK_WORK/scratch/$E2E_NAME-boxes" i w h x y rw rh widths=() heights=()
  IFS='x+' read -r rw rh _ _ <<<"$region"
  mkdir -p "$shots"
  for i in $(seq "$count"); do
    e2e_shot "$shots/$name-$i.png"
    read -r w h x y <<<"$(hack_box "$shots/$name-$i.png" "$region")"
    if [ "$w" -gt 0 ] && [ "$x" -gt 0 ] && [ "$y" -gt 0 ] && [ $((x + w)) -lt "$rw" ] && [ $((y + h)) -lt "$rh" ]; then
      widths+=("$w"); heights+=("$h")
    fi
    sleep 0.3
  done
  cp "$shots/$name-1.png" "$E2E_ARTIFACTS/$E2E_NAME-$name.png"
  [ "${#widths[@]}" -ge $(( (count + 1) / 2 )) ] ||
    e2e_fail "$name: only ${#widths[@]} of $count shots show the whole text inside $region"
  HACK_BOX_W=$(printf '%s\n' "${widths[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  HACK_BOX_H=$(printf '%s\n' "${heights[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  e2e_log "$name: text box ${HACK_BOX_W}x$HACK_BOX_H (median of ${#widths[@]}: widths ${widths[*]}; heights ${heights[*]})"
}

# hack_within A B FRACTION: true when A and B differ by at most FRACTION of B.
hack_within() { awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(b > 0 && d <= f * b) }'; }
hack_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b > 0 ? a / b : 0 }'; }

# quillorn-batch from the shell: files and standard input, one match, the exit codes and the
# messages on standard error.
#   program_test.sh PROGRAM DATA_FOLDER [RUNNER...]   (RUNNER: wine for the Windows program)
set -euo pipefail
program=$1
data=$2
shift 2
runner=("$@")
run() { "${runner[@]}" "$program" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# expect NAME STATUS STDOUT STDERR -- ARGS...: runs the program with the standard input in
# $work/stdin and compares its exit status, output and messages exactly.
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  local got=0
  run "$@" <"$work/stdin" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status"
  [ "$(cat "$work/out")" = "$out" ] || fail "$name: output"$'\n'"$(cat "$work/out")"$'\n'"expected"$'\n'"$out"
  [ "$(cat "$work/err")" = "$err" ] || fail "$name: messages"$'\n'"$(cat "$work/err")"$'\n'"expected"$'\n'"$err"
}

: >"$work/stdin"
expect "one match" 0 "93.1%,92.2%,51.28,31.25,28.57" "" -- --odds 2.10 3.20 3.50 1.95 3.40 3.60
expect "one match, tab" 0 $'-1.#IND%\t1.#INF%\t100\t-1.#INF\t50' "" -- --separator tab --odds 0 -0 2 1 -2 -2
# Windows hands the arguments over as UTF-16 characters, so no argument there holds a bad byte.
if [ ${#runner[@]} = 0 ]; then
  expect "one match, not UTF-8" 1 "" "quillorn-batch: odds 1: byte 0xFF is not valid UTF-8" -- --odds $'\xff' 1 1 1 1 1
fi
expect "one match, too few" 2 "" "quillorn-batch: --odds needs six odds (see --help)" -- --odds 1 2 3
expect "unknown option" 2 "" "quillorn-batch: unknown option --nope (see --help)" -- --nope

# A file, then standard input by name; with --header each input's first record names the
# columns, and only the first input's is written.
cp "$data/example.csv" "$work/day.csv"
printf 'name,a,b,c,d,e,f\nx,3,3,3,2,4,4\n' >"$work/stdin"
expect "file and standard input" 0 \
  "$(cat "$data/example.out.csv"; echo "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33")" "" -- --header "$work/day.csv" -
printf 'x,3,3,3,2,4,4\n' >"$work/stdin"
expect "standard input when no file is named" 0 "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33" "" --

# GBK in, GBK out.
: >"$work/stdin"
run --header --encoding gbk "$data/example-gbk.csv" >"$work/gbk.out"
cmp -s "$work/gbk.out" "$data/example-gbk.out.csv" || fail "GBK file: output differs from the UTF-8 one"

# Bad records: exit status 1, every record out, one message each naming file and line.
printf 'a,3,3,3,2,4,4\nb,1\nc,3,3,3,2,\xff\n"d,1,2,3,4,5,6\n' >"$work/bad.csv"
expect "bad records" 1 \
  "$(printf 'a,3,3,3,2,4,4,100%%,100%%,50,33.33,33.33\nb,1,,,,,\nc,3,3,3,2,\xff,,,,,\n"d,1,2,3,4,5,6",,,,,')" \
  "$(printf '%s\n' "$work/bad.csv:2: 2 fields, but the six odds need at least 6" \
    "$work/bad.csv:3: field 6: byte 0xFF is not valid UTF-8" \
    "$work/bad.csv:4: the quote opened on this line is never closed")" -- "$work/bad.csv"

# The six odds columns by header name or by number: a season file of 62 columns with eight
# bookmakers' odds, group 1 one bookmaker's and group 2 another's; every field stays in place.
: >"$work/stdin"
season_out=$(cat "$data/season.out.csv")
expect "columns by name" 0 "$season_out" "" -- --header --columns B365H,B365D,B365A,PSH,PSD,PSA "$data/season.csv"
expect "columns by number" 0 "$season_out" "" -- --header --columns 25,26,27,34,35,36 "$data/season.csv"
# Their five texts are those of the same matches typed by hand as the last six fields.
last_five() { rev | cut -d, -f1-5 | rev; }
run --header "$data/season-last-six.csv" >"$work/last-six.out"
[ "$(last_five <"$work/last-six.out")" = "$(last_five <<<"$season_out")" ] ||
  fail "columns: the texts differ from those of the last-six form"
# A file without a header: numbers only.
tail -n +2 "$data/season.csv" >"$work/no-header.csv"
expect "columns by number, no header" 0 "$(tail -n +2 "$data/season.out.csv")" "" -- \
  --columns 25,26,27,34,35,36 "$work/no-header.csv"
expect "columns by name, no header" 2 "" \
  "quillorn-batch: --columns: \"B365H\" is a name, which needs --header (see --help)" -- \
  --columns B365H,B365D,B365A,PSH,PSD,PSA "$work/no-header.csv"
expect "columns, not six" 2 "" "quillorn-batch: --columns: 3 columns, but the six odds need exactly 6 (see --help)" -- \
  --header --columns B365H,B365D,B365A "$data/season.csv"
expect "columns with odds" 2 "" "quillorn-batch: --columns and --odds do not go together (see --help)" -- \
  --columns 1,2,3,4,5,6 --odds 1 2 3 4 5 6
# A header without a name, or with it twice: that input is left out (status 2), the others go.
printf 'Match,H,D,A,H,D,A\nx,3,3,3,2,4,4\n' >"$work/twice.csv"
printf 'Match,H,D,A,H2,D2,A2\nx,3,3,3,2,4,4\n' >"$work/named.csv"
printf 'H,D,A,x,y,H3\n3,3,3,2,4,4\n' >"$work/h3.csv"
expect "columns, name missing" 2 "$(printf 'H,D,A,x,y,H3,返还概率1,返还概率2,结果1,结果2,结果3\n3,3,3,2,4,4,100%%,100%%,50,33.33,33.33')" \
  "$work/named.csv:1: --columns: the header has no column named \"H3\"" -- \
  --header --columns H,D,A,4,5,H3 "$work/named.csv" "$work/h3.csv"
expect "columns, name twice" 2 "" "$work/twice.csv:1: --columns: \"H\" names both column 2 and column 5 of the header" -- \
  --header --columns H,D,A,5,6,7 "$work/twice.csv"
# A record without a chosen column: written through with five empty fields, status 1.
printf 'Match,H,D,A,H2,D2,A2\nx,3,3,3,2,4,4\ny,2.10,3.20\n' >"$work/short.csv"
expect "columns, record too short" 1 \
  "$(printf 'Match,H,D,A,H2,D2,A2,返还概率1,返还概率2,结果1,结果2,结果3\nx,3,3,3,2,4,4,100%%,100%%,50,33.33,33.33\ny,2.10,3.20,,,,,')" \
  "$work/short.csv:3: 3 fields, but --columns needs field 7 (A2)" -- --header --columns H,D,A,H2,D2,A2 "$work/short.csv"

# A file that cannot be read: exit status 2 with the system's reason; the other inputs still go.
printf 'x,3,3,3,2,4,4\n' >"$work/one.csv"
expect "missing file" 2 "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33" \
  "quillorn-batch: $work/none.csv: No such file or directory" -- "$work/none.csv" "$work/one.csv"
expect "a folder" 2 "" "quillorn-batch: $work: Is a directory" -- "$work"
if [ "$(id -u)" != 0 ]; then
  cp "$work/one.csv" "$work/locked.csv"
  chmod 000 "$work/locked.csv"
  expect "unreadable file" 2 "" "quillorn-batch: $work/locked.csv: Permission denied" -- "$work/locked.csv"
fi

# Output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  got=0
  run --odds 3 3 3 2 4 4 >/dev/full 2>"$work/err" || got=$?
  [ "$got" = 2 ] || fail "/dev/full: exit status $got, expected 2"
  grep -q 'standard output: No space left on device' "$work/err" || fail "/dev/full: $(cat "$work/err")"
fi

run --help | grep -q '^Usage: quillorn-batch' || fail "--help"
[ "$failures" = 0 ] || exit 1
echo "program test passed"

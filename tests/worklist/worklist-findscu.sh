#!/usr/bin/env bash
# The scanner's worklist as a scanner sees it: tavrix-worklist on a demo
# hospital, queried with DCMTK's own findscu and echoscu.
#   worklist-findscu.sh BIN_DIR
# With TAVRIX_TEST_SERVER (a PostgreSQL address its user may create databases
# from) the demo hospital is loaded into a fresh database there instead.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
db="$dir/demo.db"
cleanup() {
  kill "${pid:-}" 2>/dev/null
  [ -n "${dbname:-}" ] && psql "${TAVRIX_TEST_SERVER}" -qc "DROP DATABASE IF EXISTS $dbname" >/dev/null 2>&1
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$dir/service.log" ] && sed "s/^/  service: /" "$dir/service.log" >&2
  exit 1
}

if [ -n "${TAVRIX_TEST_SERVER:-}" ]; then
  dbname="worklist_$$"
  psql "$TAVRIX_TEST_SERVER" -qc "CREATE ROLE tavrix_workstation NOLOGIN" >/dev/null 2>&1 || true
  psql "$TAVRIX_TEST_SERVER" -qc "CREATE DATABASE $dbname" >/dev/null || fail "no database on the server"
  db="$(echo "$TAVRIX_TEST_SERVER" | sed "s|/postgres?|/$dbname?|")"
fi
"$bin/tavrix-sql" --create-demo "$db" >/dev/null || fail "no demo database"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
"$bin/tavrix-worklist" --db "$db" --port "$port" --allow SCANNER1,SCANNER2 >"$dir/service.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  echoscu -aet SCANNER1 -aec TAVRIX_MRI 127.0.0.1 "$port" >/dev/null 2>&1 && break
  sleep 0.1
done
echoscu -aet SCANNER1 -aec TAVRIX_MRI 127.0.0.1 "$port" || fail "C-ECHO not answered"

today="$(date +%Y%m%d)"
yesterday="$(date -d yesterday +%Y%m%d)"
# The answers' values of one attribute, in order, one per line.
query() { # AE CHARSET DATE NAME ACCESSION
  findscu -W -v -aet "$1" -aec TAVRIX_MRI 127.0.0.1 "$port" -k 0008,0005="$2" -k 0010,0010="$4" -k 0010,0020 \
    -k 0008,0050="$5" -k 0020,000D -k 0010,0030 -k 0010,0040 -k 0008,0090 -k 0038,0010 -k 0038,0300 \
    -k 0032,1060 -k 0040,1001 -k "0040,0100[0].0008,0060=MR" -k "0040,0100[0].0040,0002=$3" \
    -k "0040,0100[0].0040,0001" -k "0040,0100[0].0040,0003" -k "0040,0100[0].0040,0009" 2>&1 |
    tr -d '\000' | awk '/Find Response/ { answers = 1 } answers'
}
values() { grep -a -o "($1) [A-Z][A-Z] \[[^]]*\]" | sed 's/.*\[\(.*\)\]/\1/; s/ *$//'; }

# Today's MR worklist: exactly the examinations charged and still waiting, names as the hospital spells them.
out="$(query SCANNER1 "ISO_IR 192" "$today" "" "")"
got="$(echo "$out" | values 0008,0050 | tr '\n' ' ')"
[ "$got" = "26000083 26000010 26000011 26000014 " ] || fail "today's accession numbers: $got"
echo "$out" | values 0010,0010 | grep -qx "PEÑAFLOR^JOSÉ^MIGUEL" || fail "the name with its accents: $(echo "$out" | values 0010,0010)"
echo "$out" | values 0010,0010 | grep -qx "O'BRIEN^PATRICK^JAMES" || fail "O'Brien"
echo "$out" | values 0008,0005 | grep -qx "ISO_IR 192" || fail "the character set"
[ "$(echo "$out" | values 0020,000d | sort -u | wc -l)" = 4 ] || fail "one Study Instance UID per request"
echo "$out" | values 0040,0001 | grep -qx MR1 || fail "the station"

# The Study Instance UID is kept with the request: another service with another
# UID root answers the same one.
uid="$(query SCANNER1 "ISO_IR 192" "" "" "26000083" | values 0020,000d)"
[ "$("$bin/tavrix-sql" "$db" "SELECT StudyInstanceUID FROM RADIOLOGY..tbMRIStudyUID WHERE RequestNum = '26000083'" | tail -1)" = "$uid" ] \
  || fail "the kept Study Instance UID"
port2="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
"$bin/tavrix-worklist" --db "$db" --port "$port2" --uid-root 1.2.3.4 >/dev/null 2>&1 &
pid2=$!
for _ in $(seq 50); do echoscu -aec TAVRIX_MRI 127.0.0.1 "$port2" >/dev/null 2>&1 && break; sleep 0.1; done
got="$(findscu -W -v -aec TAVRIX_MRI 127.0.0.1 "$port2" -k 0008,0050=26000083 -k 0020,000D 2>&1 | tr -d '\000' |
  awk '/Find Response/ { answers = 1 } answers' | values 0020,000d)"
kill "$pid2"
[ "$got" = "$uid" ] || fail "another UID root changed a kept UID: $got"

# A date range, a name wildcard, an accession number.
[ "$(query SCANNER1 "ISO_IR 192" "$yesterday-$today" "" "" | values 0008,0050 | wc -l)" -gt 4 ] || fail "a date range"
got="$(query SCANNER1 "ISO_IR 192" "" "PEÑ*" "" | values 0008,0050 | tr '\n' ' ')"
[ "$got" = "26000010 " ] || fail "a name wildcard: $got"
got="$(query SCANNER1 "ISO_IR 192" "" "" "26000011" | values 0008,0050 | tr '\n' ' ')"
[ "$got" = "26000011 " ] || fail "an accession number: $got"

# Latin-1 when asked: the pattern is read as Latin-1, the character set says so and
# the name's Ñ is one byte (0xD1).
out="$(query SCANNER2 "ISO_IR 100" "" "PE$(printf '\321')*" "" | LC_ALL=C cat)"
echo "$out" | values 0008,0005 | grep -qx "ISO_IR 100" || fail "the Latin-1 character set"
echo "$out" | LC_ALL=C grep -a -q "PE$(printf '\321')AFLOR" || fail "the Latin-1 name"

# A booked exam starts at its booking (9:00 in the appointment book), one without at its charge.
got="$(query SCANNER1 "ISO_IR 192" "" "" "26000014" | values 0040,0003)"
[ "$got" = "090000" ] || fail "the booked start: $got"
got="$(query SCANNER1 "ISO_IR 192" "" "" "26000011" | values 0040,0003)"
[ "$got" = "111700" ] || fail "the charged start: $got"

# A key that is no DICOM date gets a failure status; a hostile one is only text;
# the service answers the next query as before.
query SCANNER1 "ISO_IR 192" "2026-13-45" "" "" >"$dir/bad.log"
grep -a -q "DataSetDoesNotMatchSOPClass" "$dir/bad.log" || fail "a malformed date was answered: $(cat "$dir/bad.log")"
[ -z "$(query SCANNER1 "ISO_IR 192" "" "X'; DELETE FROM RADIOLOGY..tbMRIRequest; --*" "" | values 0008,0050)" ] \
  || fail "a hostile name matched"
[ "$("$bin/tavrix-sql" "$db" "SELECT count(*) FROM RADIOLOGY..tbMRIRequest" | tail -1)" -gt 0 ] || fail "the requests went"
[ "$(query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | wc -l)" = 4 ] || fail "the service after bad queries"

# A scanner not allowed is refused.
findscu -W -aet STRANGER -aec TAVRIX_MRI 127.0.0.1 "$port" -k 0010,0010 >"$dir/stranger.log" 2>&1
grep -q "Calling AE Title Not Recognized" "$dir/stranger.log" || fail "an unknown AE title was answered"

# Charged by another connection: on the next query; cancelled: gone.
"$bin/tavrix-sql" "$db" "RADIOLOGY..spMRI_SaveInCharge '260101','MRI001','MRI BRAIN PLAIN','1','8500.00','000101','1001','101','E0101','C5555S','','','','','','','', ''" >/dev/null \
  || fail "charging"
new="$("$bin/tavrix-sql" "$db" "SELECT max(RequestNum) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C5555S'" | tail -1)"
query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | grep -qx "$new" || fail "the exam charged a moment ago ($new)"
"$bin/tavrix-sql" "$db" "UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R' WHERE RequestNum = '$new'" >/dev/null
query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | grep -qx "$new" && fail "a cancelled exam stayed on the worklist"

# The scanner reports the exam started, then completed: it leaves the worklist;
# a stopped one stays; a step nobody started cannot be completed.
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI start 1.2.3.4.100 26000010 >/dev/null 2>&1 || fail "N-CREATE refused"
query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | grep -qx 26000010 || fail "an exam in progress left the list"
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI complete 1.2.3.4.100 26000010 >/dev/null 2>&1 || fail "N-SET refused"
query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | grep -qx 26000010 && fail "a completed exam stayed on the list"
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI start 1.2.3.4.101 26000011 >/dev/null 2>&1 || fail "N-CREATE refused"
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI stop 1.2.3.4.101 26000011 >/dev/null 2>&1 || fail "N-SET (stop) refused"
query SCANNER1 "ISO_IR 192" "$today" "" "" | values 0008,0050 | grep -qx 26000011 || fail "a stopped exam left the list"
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI complete 1.2.3.4.999 26000014 >/dev/null 2>&1 && fail "an unknown step was completed"
"$bin/mpps_send" 127.0.0.1 "$port" SCANNER1 TAVRIX_MRI start 1.2.3.4.100 26000010 >/dev/null 2>&1 && fail "a step started twice"
got="$("$bin/tavrix-sql" "$db" "SELECT RequestNum || ' ' || Status || ' ' || ifnull(Reason, '') FROM RADIOLOGY..tbMRIPerformedStep ORDER BY StepUID" | tail -n +2 | tr '\n' '|')"
[ "$got" = "26000010 COMPLETED |26000011 DISCONTINUED Patient refused|" ] || fail "the stored steps: $got"

grep -q "SCANNER1: worklist query answered with 4 item(s)" "$dir/service.log" || fail "the association log: $(cat "$dir/service.log")"
echo "worklist: all checks passed"

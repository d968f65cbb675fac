#!/usr/bin/env bash
# Runs the department server's set-up from docs/deploy.md as written: every
# "postgres$" and "admin$" command of its PostgreSQL section, in order, on a
# throw-away cluster that takes passwords (scram-sha-256) over 127.0.0.1, with
# the guide's pg_hba.conf lines. Only names the guide uses for the hospital's
# machines are replaced: dbserver, the networks, the backup folder and the
# example backup date. Then checks what the guide promises.
#   tools/deploy-check/deploy-check.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
guide="$source_dir/docs/deploy.md"
fail() { echo "deploy-check: $*" >&2; exit 1; }

bindir=""
for d in /usr/lib/postgresql/*/bin; do [ -x "$d/initdb" ] && bindir="$d"; done
[ -n "$bindir" ] || { echo "PostgreSQL is not installed: nothing to check."; exit 0; }

work="$(mktemp -d /tmp/tavrix-deploy.XXXXXX)"
chmod 755 "$work"
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
cleanup() {
  [ -f "$work/data/postmaster.pid" ] && as_postgres "$bindir/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
[ "$(id -u)" -eq 0 ] && chown postgres: "$work"
mkdir -m 700 "$work/run" && export XDG_RUNTIME_DIR="$work/run"

# A free port on the loopback address.
port=$(( 20000 + RANDOM % 20000 ))
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$(( port + 1 )); done

as_postgres "$bindir/initdb" -D "$work/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
  --encoding=UTF8 --locale=C >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log"; fail "initdb failed"; }
as_postgres "$bindir/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $work -c fsync=off" start >/dev/null ||
  { cat "$work/server.log"; fail "the server did not start"; }

# The guide's pg_hba.conf lines, the only host lines; postgres on the server machine itself.
{
  echo "local all postgres trust"
  sed -n '/^### 2\./,/^### 3\./p' "$guide" | sed -n 's/^    \(host.*\)$/\1/p' |
    sed 's#10\.20\.0\.5/32#127.0.0.1/32#; s#10\.20\.0\.0/24#127.0.0.1/32#'
} >"$work/pg_hba.conf"
grep -q '^host' "$work/pg_hba.conf" || fail "the guide's step 2 has no pg_hba.conf lines"
as_postgres cp "$work/pg_hba.conf" "$work/data/pg_hba.conf"
as_postgres "$bindir/pg_ctl" -D "$work/data" reload >/dev/null

# The passwords typed at the prompts: one per role.
password_of() { echo "secret-of-$1"; }
backups="$work/backups"

run_step() {
  local who="$1" command="$2"
  command="${command//dbserver/127.0.0.1:$port}"
  command="${command//\/var\/backups\/tavrix/$backups}"
  command="${command//2026-03-05/$(date +%F)}"
  echo "$who\$ $command"
  local role="" answer=""
  if [[ "$command" =~ createuser.*--pwprompt.*\ ([a-z_]+)$ ]]; then
    role="${BASH_REMATCH[1]}"
    answer="$(password_of "$role")"$'\n'"$(password_of "$role")"$'\n'
  fi
  if [ "$who" = postgres ]; then
    # No terminal: the prompts read standard input.
    printf '%s' "$answer" | as_postgres env PATH="$bindir:$PATH" PGHOST="$work" PGPORT="$port" PGUSER=postgres \
      setsid -w bash -c "cd /tmp && $command" >"$work/out" 2>&1 || { cat "$work/out"; fail "step failed: $command"; }
  else
    [[ "$command" =~ --server-user\ ([a-z_]+) ]] && role="${BASH_REMATCH[1]}"
    PATH="$build/bin:$PATH" TAVRIX_SERVER_PASSWORD="$(password_of "$role")" QT_QPA_PLATFORM=offscreen \
      setsid -w bash -c "$command" >"$work/out" 2>&1 </dev/null || { cat "$work/out"; fail "step failed: $command"; }
  fi
  cat "$work/out"
}

# Every command of the PostgreSQL section, in the guide's order.
steps=0
while IFS= read -r line; do
  who="${line%%\$ *}"
  run_step "$who" "${line#*\$ }"
  steps=$(( steps + 1 ))
done < <(sed -n '/^## The department server on PostgreSQL/,/^## The hospital/p' "$guide" |
         sed -n 's/^    \(\(postgres\|admin\)\$ .*\)$/\1/p')
[ "$steps" -ge 8 ] || fail "only $steps commands found in the guide"

# What the guide promises.
sql() { as_postgres env PGHOST="$work" PGPORT="$port" psql -U postgres -d tavrix -tAc "$1"; }
[ "$(sql "SELECT rolsuper OR rolcreaterole OR rolcreatedb FROM pg_roles WHERE rolname = 'tavrix_owner'")" = f ] ||
  fail "the owner has more rights than the guide gives it"
address="postgresql://127.0.0.1:$port/tavrix"
as_workstation() {
  PATH="$build/bin:$PATH" TAVRIX_SERVER_PASSWORD="$(password_of mri_frontdesk)" QT_QPA_PLATFORM=offscreen \
    setsid -w "$@" </dev/null
}
# The workstation's role, after the restore: reads the hospital, not the hashes.
got="$(as_workstation tavrix-sql --server-user mri_frontdesk "$address" "SELECT count(*) AS N FROM PASSWORD..tbPasswordMain")"
[ "$got" = $'N\n0' ] || fail "the workstation read: $got"
if as_workstation tavrix-sql --server-user mri_frontdesk "$address" \
  "SELECT PasswordHash FROM PASSWORD..tbPasswordMain" >"$work/out" 2>&1; then
  fail "the workstation's role read the password hashes: $(cat "$work/out")"
fi
if as_workstation tavrix-sql --server-user mri_frontdesk "$address" "DROP TABLE RADIOLOGY..tbMRIRequest" >/dev/null 2>&1; then
  fail "the workstation's role dropped a table"
fi
# A wrong server password is refused, naming the server.
if PATH="$build/bin:$PATH" TAVRIX_SERVER_PASSWORD=wrong setsid -w tavrix-sql --server-user mri_frontdesk "$address" \
  "SELECT 1 AS N" >"$work/out" 2>&1 </dev/null; then
  fail "a wrong server password was let in"
fi
grep -q "127.0.0.1" "$work/out" || fail "a refused log-in does not name the server: $(cat "$work/out")"

# The demo hospital, as the workstation's role: a report renders from it.
demo="postgresql://127.0.0.1:$port/tavrix_demo"
got="$(as_workstation tavrix-sql --server-user mri_frontdesk "$demo" "SELECT count(*) AS N FROM PASSWORD..tbPasswordMain")"
[ "$got" != $'N\n0' ] || fail "the demo hospital has no employees"
(cd "$work" && as_workstation tavrix-report "$demo" Sample.rpt --server-user mri_frontdesk --user E0101 --value '' \
  --param 'PreparedBy=ANA SANTIAGO' --param AsOf=03/22/2025 --pdf "$work/sample.pdf" >/dev/null) ||
  fail "tavrix-report cannot render from the department server with --server-user"
[ -s "$work/sample.pdf" ] || fail "no PDF from tavrix-report"

# ODBC, as the guide's check of the network shows it.
if grep -q '^\[PostgreSQL Unicode\]' /etc/odbcinst.ini 2>/dev/null; then
  got="$(as_workstation tavrix-sql --server-user mri_frontdesk \
    "odbc:Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=$port;Database=tavrix" "SELECT 1 AS Reached")"
  # PostgreSQL folds the unquoted alias to lower case: the text went through unchanged.
  [ "$got" = $'reached\n1' ] || fail "tavrix-sql over ODBC answered: $got"
fi

# Loading the schema without the workstations' role stops and says what to do
# (into the demo's database made anew: pg_hba.conf lets the owner in there).
as_postgres env PGHOST="$work" PGPORT="$port" dropdb -U postgres tavrix_demo
as_postgres env PGHOST="$work" PGPORT="$port" createdb -U postgres --owner=tavrix_owner --template=template0 \
  --locale=C --encoding=UTF8 tavrix_demo
sql "ALTER ROLE tavrix_workstation RENAME TO tavrix_hidden" >/dev/null
if PATH="$build/bin:$PATH" TAVRIX_SERVER_PASSWORD="$(password_of tavrix_owner)" setsid -w tavrix-sql \
  --server-user tavrix_owner --create-schema "$demo" >"$work/out" 2>&1 </dev/null; then
  fail "the schema loaded without the workstations' role"
fi
sql "ALTER ROLE tavrix_hidden RENAME TO tavrix_workstation" >/dev/null
grep -q "CREATE ROLE tavrix_workstation NOLOGIN" "$work/out" || fail "the missing role is not explained: $(cat "$work/out")"
echo "deploy-check: the guide's $steps commands ran as written"

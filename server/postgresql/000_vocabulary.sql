-- The department server's own functions: the words the procedures and the
-- workstation's statements use where SQLite and PostgreSQL differ. The
-- embedded server registers the same names in C++ (server/SqlFunctions.cpp);
-- both give the same answers. Run again on every schema update, so each
-- definition replaces the last.

CREATE EXTENSION IF NOT EXISTS citext;   -- text keys compared without regard to letter case
CREATE EXTENSION IF NOT EXISTS pgcrypto; -- password hashes and salts

-- Dates are ISO text "yyyy-mm-dd hh:mm:ss", as in the embedded server.
DO $$ BEGIN
    CREATE DOMAIN datetime AS text;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

-- Comparisons without regard to letter case, as SQLite's NOCASE, for text
-- that is not citext (a column of its own is citext: see the schema loading).
DO $$ BEGIN
    CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

CREATE OR REPLACE FUNCTION getdate() RETURNS text LANGUAGE sql VOLATILE AS $$
    -- Truncated, as the embedded server's clock: localtimestamp(0) rounds, and in
    -- the last half second of a day would stamp the next day.
    SELECT to_char(date_trunc('second', localtimestamp), 'YYYY-MM-DD HH24:MI:SS')
$$;

-- "mm/dd/yyyy[ h:mm[:ss][ AM|PM]]", ISO and "yyyymmdd" to ISO text; NULL when it is no date.
-- Read step by step as the embedded server reads it (parseDate in server/SqlFunctions.cpp):
-- the date's form by its shape, then the time of day after blanks or a T, whose AM or PM
-- moves only 12 AM and the hours before noon ("13:00 PM" is 13:00).
CREATE OR REPLACE FUNCTION parse_date(s text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    m text[];
    t text[];
    y int; mo int; d int; h int; mi int; sec int;
    ampm text;
BEGIN
    IF s IS NULL THEN RETURN NULL; END IF;
    s := btrim(s, ' ');
    IF octet_length(s) >= 10 AND substr(s, 5, 1) = '-' THEN
        m := regexp_match(s, '^(\d{1,4})-(\d{1,2})-(\d{1,2})(.*)$');
        y := m[1]; mo := m[2]; d := m[3];
    ELSIF octet_length(s) = 8 AND position('/' IN s) = 0 THEN
        m := regexp_match(s, '^(\d{1,4})(\d{1,2})(\d{1,2})(.*)$');
        y := m[1]; mo := m[2]; d := m[3];
    ELSE
        m := regexp_match(s, '^(\d{1,2})/(\d{1,2})/(\d{1,4})(.*)$');
        mo := m[1]; d := m[2]; y := m[3];
    END IF;
    IF m IS NULL THEN RETURN NULL; END IF;
    t := regexp_match(m[4], '^[ T]*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d*)?)? *([AaPp][Mm])?)?$');
    IF t IS NULL THEN RETURN NULL; END IF;
    h := coalesce(t[1]::int, 0); mi := coalesce(t[2]::int, 0); sec := coalesce(t[3]::int, 0);
    ampm := upper(t[4]);
    IF ampm = 'PM' AND h < 12 THEN h := h + 12; END IF;
    IF ampm = 'AM' AND h = 12 THEN h := 0; END IF;
    IF y < 1753 OR y > 9999 OR mo < 1 OR mo > 12 OR d < 1 OR h > 23 OR mi > 59 OR sec > 59
       OR d > extract(day FROM (make_date(y, mo, 1) + interval '1 month - 1 day')) THEN
        RETURN NULL;
    END IF;
    RETURN to_char(make_timestamp(y, mo, d, h, mi, sec), 'YYYY-MM-DD HH24:MI:SS');
END $$;

-- The parts of stored ISO text, when the date and time exist (any year).
CREATE OR REPLACE FUNCTION iso_timestamp(s text) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE m text[];
BEGIN
    m := regexp_match(s, '^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$');
    IF m IS NULL THEN RETURN NULL; END IF;
    RETURN make_timestamp(m[1]::int, m[2]::int, m[3]::int, coalesce(m[4]::int, 0), coalesce(m[5]::int, 0),
                          coalesce(m[6]::int, 0));
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- convert(type, value[, style]) as the hospital's server reads it.
CREATE OR REPLACE FUNCTION tsql_convert(type text, v text, style int DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t timestamp;
    s text := v;
    n int;
BEGIN
    IF v IS NULL THEN RETURN NULL; END IF;
    type := lower(type);
    IF position('char' IN type) > 0 THEN
        IF style IS NOT NULL AND s ~ '^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$' THEN
            t := iso_timestamp(s);
            IF t IS NULL THEN RETURN NULL; END IF;
            s := CASE style
                 WHEN 101 THEN to_char(t, 'MM/DD/YYYY')
                 WHEN 103 THEN to_char(t, 'DD/MM/YYYY')
                 WHEN 110 THEN to_char(t, 'MM-DD-YYYY')
                 WHEN 112 THEN to_char(t, 'YYYYMMDD')
                 WHEN 108 THEN to_char(t, 'HH24:MI:SS')
                 WHEN 23 THEN to_char(t, 'YYYY-MM-DD')
                 WHEN 120 THEN to_char(t, 'YYYY-MM-DD HH24:MI:SS')
                 ELSE to_char(t, 'Mon ') || lpad(extract(day FROM t)::int::text, 2) || to_char(t, ' YYYY ')
                      || lpad(to_char(t, 'FMHH12'), 2) || to_char(t, ':MIAM') END;
        END IF;
        n := substring(type FROM '\((\d+)\)')::int;
        IF n IS NOT NULL AND n > 0 AND n < length(s) THEN s := left(s, n); END IF;
        RETURN s;
    ELSIF position('date' IN type) > 0 THEN
        s := parse_date(v);
        IF s IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = '22007',
                MESSAGE = 'Conversion failed when converting date and/or time from character string ''' || v || '''.';
        END IF;
        RETURN s;
    ELSIF position('int' IN type) > 0 OR type = 'bit' THEN
        RETURN coalesce(trunc(substring(btrim(v) FROM '^[+-]?\d*\.?\d+')::numeric)::bigint, 0)::text;
    ELSE
        RETURN coalesce(substring(btrim(v) FROM '^[+-]?\d*\.?\d+(?:[eE][+-]?\d+)?')::float8, 0)::text;
    END IF;
END $$;
CREATE OR REPLACE FUNCTION tsql_convert(type text, v anycompatible, style int DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT tsql_convert(type, v::text, style) $$;

-- A procedure's own refusal: the workstation shows the text as the server's error 50000.
CREATE OR REPLACE FUNCTION raise_error(msg text) RETURNS text LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'TX500', MESSAGE = coalesce(msg, '');
END $$;

CREATE OR REPLACE FUNCTION age_years(birth text) RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE b text := parse_date(birth); n text := getdate(); a int;
BEGIN
    IF b IS NULL THEN RETURN NULL; END IF;
    a := substr(n, 1, 4)::int - substr(b, 1, 4)::int;
    IF substr(n, 6, 5) < substr(b, 6, 5) THEN a := a - 1; END IF;
    RETURN greatest(a, 0);
END $$;

CREATE OR REPLACE FUNCTION len(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT length(rtrim(s, ' '))
$$;
CREATE OR REPLACE FUNCTION len(s anycompatible) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT length(rtrim(s::text, ' '))
$$;

CREATE OR REPLACE FUNCTION is_numeric(s text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(s, '') ~ '^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+) *$' THEN 1 ELSE 0 END
$$;
CREATE OR REPLACE FUNCTION is_numeric(s anycompatible) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT is_numeric(s::text)
$$;

CREATE OR REPLACE FUNCTION add_seconds(d text, n bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE p text := parse_date(d);
BEGIN
    IF p IS NULL OR n IS NULL THEN RETURN NULL; END IF;
    RETURN parse_date(to_char(p::timestamp + make_interval(secs => n), 'YYYY-MM-DD HH24:MI:SS'));
EXCEPTION WHEN datetime_field_overflow THEN
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION seconds_between(a text, b text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT extract(epoch FROM (parse_date(b)::timestamp - parse_date(a)::timestamp))::bigint
$$;

-- The wait after a user ID's n-th refusal in a row: none at first, then doubling up to 15 minutes.
CREATE OR REPLACE FUNCTION refusal_wait(n bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN n <= 4 THEN 0 ELSE least(900, 30::bigint << least(n - 5, 30)::int) END
$$;

-- SQLite's words that PostgreSQL lacks.
CREATE OR REPLACE FUNCTION instr(s text, part text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT position(part IN s)
$$;
CREATE OR REPLACE FUNCTION printf(fmt text, v float8) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE places int := substring(fmt FROM '^%\.(\d+)f$')::int;
BEGIN
    IF v IS NULL THEN RETURN NULL; END IF;
    IF places IS NULL THEN
        RAISE EXCEPTION 'printf: the format % is not supported', fmt;
    END IF;
    -- A negative amount that rounds to nothing keeps its sign, as SQLite prints it ("-0.00").
    RETURN CASE WHEN v < 0 AND round(v::numeric, places) = 0 THEN '-' ELSE '' END || round(v::numeric, places)::text;
END $$;
-- Halves away from zero, as SQLite rounds (PostgreSQL's own rounds a double to even).
-- The workstation's sessions look here before pg_catalog.
CREATE OR REPLACE FUNCTION round(v float8) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(v + CASE WHEN v < 0 THEN -0.5 ELSE 0.5 END)
$$;
CREATE OR REPLACE FUNCTION round(v float8, places int) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT round(v::numeric, places)::float8
$$;

-- SQLite's date(value, modifier...) and datetime(value, modifier...) for the
-- modifiers the scripts use: '+n days', '-n hours', 'start of day', 'start of month'...
CREATE OR REPLACE FUNCTION sqlite_moment(v text, mods text[]) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t timestamp := iso_timestamp(v);
    m text;
    p text[];
BEGIN
    IF t IS NULL THEN RETURN NULL; END IF;
    FOREACH m IN ARRAY coalesce(mods, '{}'::text[]) LOOP
        m := lower(btrim(m));
        IF m = 'start of day' THEN t := date_trunc('day', t);
        ELSIF m = 'start of month' THEN t := date_trunc('month', t);
        ELSIF m = 'start of year' THEN t := date_trunc('year', t);
        ELSE
            p := regexp_match(m, '^([+-]?\d+(?:\.\d+)?)\s+(second|minute|hour|day|month|year)s?$');
            IF p IS NULL THEN RETURN NULL; END IF;
            t := t + (p[1] || ' ' || p[2])::interval;
        END IF;
    END LOOP;
    RETURN t;
END $$;
CREATE OR REPLACE FUNCTION datetime(v text, VARIADIC mods text[] DEFAULT '{}') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(sqlite_moment(v, mods), 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION date(v text, VARIADIC mods text[] DEFAULT '{}') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(sqlite_moment(v, mods), 'YYYY-MM-DD') $$;

-- Passwords: a bcrypt hash of a SHA-256 of salt and scrambled text (bcrypt reads 72 bytes at most).
CREATE OR REPLACE FUNCTION new_salt() RETURNS text LANGUAGE sql VOLATILE AS $$
    SELECT encode(gen_random_bytes(16), 'hex')
$$;
CREATE OR REPLACE FUNCTION hash_password(scrambled text, salt text) RETURNS text LANGUAGE sql VOLATILE AS $$
    SELECT crypt(encode(digest(coalesce(salt, '') || coalesce(scrambled, ''), 'sha256'), 'hex'), gen_salt('bf', 10))
$$;
CREATE OR REPLACE FUNCTION password_matches(scrambled text, salt text, hash text) RETURNS bigint
LANGUAGE sql VOLATILE AS $$
    SELECT CASE WHEN hash IS NOT NULL AND hash LIKE '$2%'
                 AND crypt(encode(digest(coalesce(salt, '') || coalesce(scrambled, ''), 'sha256'), 'hex'), hash) = hash
                THEN 1
                -- the same cost for an unknown user ID
                WHEN hash IS NULL AND crypt('', '$2a$10$abcdefghijklmnopqrstuu') IS NULL THEN 1
                ELSE 0 END
$$;
CREATE OR REPLACE FUNCTION password_is_current(hash text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN hash LIKE '$2a$10$%' THEN 1 ELSE 0 END
$$;

-- After a script wrote its own key values, each counting key goes on after the highest.
CREATE OR REPLACE FUNCTION tavrix_sync_counters() RETURNS void LANGUAGE plpgsql AS $$
DECLARE r record; top bigint;
BEGIN
    FOR r IN SELECT c.relname AS tbl, a.attname AS col, pg_get_serial_sequence(quote_ident(c.relname), a.attname) AS seq
             FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
             JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE a.attidentity <> '' AND n.nspname = current_schema() LOOP
        EXECUTE format('SELECT max(%I) FROM %I', r.col, r.tbl) INTO top;
        IF top IS NOT NULL THEN PERFORM setval(r.seq, top); END IF;
    END LOOP;
END $$;

-- A citext column compared with text keeps ignoring letter case, as a NOCASE
-- column does in SQLite whichever side it stands on.
DO $$
DECLARE
    op record;
BEGIN
    FOR op IN SELECT * FROM (VALUES ('=', 'eq'), ('<>', 'ne'), ('<', 'lt'), ('<=', 'le'), ('>', 'gt'), ('>=', 'ge')) v(sym, name)
    LOOP
        EXECUTE format('CREATE OR REPLACE FUNCTION citext_%s_text(a citext, b text) RETURNS boolean '
                       'LANGUAGE sql IMMUTABLE AS $f$ SELECT a %s b::citext $f$', op.name, op.sym);
        EXECUTE format('CREATE OR REPLACE FUNCTION text_%s_citext(a text, b citext) RETURNS boolean '
                       'LANGUAGE sql IMMUTABLE AS $f$ SELECT a::citext %s b $f$', op.name, op.sym);
        IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = op.sym
                       AND oprleft = 'citext'::regtype AND oprright = 'text'::regtype) THEN
            EXECUTE format('CREATE OPERATOR %s (LEFTARG = citext, RIGHTARG = text, FUNCTION = citext_%s_text)',
                           op.sym, op.name);
            EXECUTE format('CREATE OPERATOR %s (LEFTARG = text, RIGHTARG = citext, FUNCTION = text_%s_citext)',
                           op.sym, op.name);
        END IF;
    END LOOP;
END $$;

-- A REAL joined to text reads as in SQLite: 1.0, 8400.0, 12.5.
CREATE OR REPLACE FUNCTION real_text(v float8) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v = trunc(v) AND abs(v) < 1e15 THEN trunc(v)::bigint::text || '.0' ELSE v::text END
$$;
CREATE OR REPLACE FUNCTION real_concat(a float8, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT real_text(a) || b
$$;
CREATE OR REPLACE FUNCTION concat_real(a text, b float8) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT a || real_text(b)
$$;
-- Whole numbers keep their plain form: without these, PostgreSQL would take
-- the REAL forms above for them.
CREATE OR REPLACE FUNCTION int_concat(a bigint, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT a::text || b
$$;
CREATE OR REPLACE FUNCTION concat_int(a text, b bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT a || b::text
$$;
CREATE OR REPLACE FUNCTION int_concat(a integer, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT a::text || b
$$;
CREATE OR REPLACE FUNCTION concat_int(a text, b integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT a || b::text
$$;
DO $$ BEGIN
    CREATE OPERATOR || (LEFTARG = float8, RIGHTARG = text, FUNCTION = real_concat);
    CREATE OPERATOR || (LEFTARG = text, RIGHTARG = float8, FUNCTION = concat_real);
    CREATE OPERATOR || (LEFTARG = bigint, RIGHTARG = text, FUNCTION = int_concat);
    CREATE OPERATOR || (LEFTARG = text, RIGHTARG = bigint, FUNCTION = concat_int);
    CREATE OPERATOR || (LEFTARG = integer, RIGHTARG = text, FUNCTION = int_concat);
    CREATE OPERATOR || (LEFTARG = text, RIGHTARG = integer, FUNCTION = concat_int);
EXCEPTION WHEN duplicate_function OR duplicate_object THEN NULL;
END $$;

-- group_concat(value[, separator]) as in SQLite.
CREATE OR REPLACE FUNCTION group_concat_step(acc text, v text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v ELSE acc || sep || v END
$$;
CREATE OR REPLACE FUNCTION group_concat_step(acc text, v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT group_concat_step(acc, v, ',')
$$;
CREATE OR REPLACE AGGREGATE group_concat(text, text) (SFUNC = group_concat_step, STYPE = text);
CREATE OR REPLACE AGGREGATE group_concat(text) (SFUNC = group_concat_step, STYPE = text);

-- A number compared with text compares as SQLite compares a number column
-- with text: as numbers when the text is one, otherwise every number comes
-- before every text.
CREATE OR REPLACE FUNCTION number_text_cmp(a numeric, b text) RETURNS int LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL
                WHEN b ~ '^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$' THEN sign(a - btrim(b)::numeric)::int
                ELSE -1 END
$$;
DO $$
DECLARE
    t text;
    op record;
BEGIN
    FOREACH t IN ARRAY ARRAY['bigint', 'integer', 'float8'] LOOP
        FOR op IN SELECT * FROM (VALUES ('=', 'eq', '= 0'), ('<>', 'ne', '<> 0'), ('<', 'lt', '< 0'),
                                        ('<=', 'le', '<= 0'), ('>', 'gt', '> 0'), ('>=', 'ge', '>= 0')) v(sym, name, test)
        LOOP
            EXECUTE format('CREATE OR REPLACE FUNCTION %s_%s_text(a %s, b text) RETURNS boolean LANGUAGE sql '
                           'IMMUTABLE AS $f$ SELECT number_text_cmp(a::numeric, b) %s $f$', t, op.name, t, op.test);
            EXECUTE format('CREATE OR REPLACE FUNCTION text_%s_%s(a text, b %s) RETURNS boolean LANGUAGE sql '
                           'IMMUTABLE AS $f$ SELECT -number_text_cmp(b::numeric, a) %s $f$', op.name, t, t, op.test);
            IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = op.sym
                           AND oprleft = t::regtype AND oprright = 'text'::regtype) THEN
                EXECUTE format('CREATE OPERATOR %s (LEFTARG = %s, RIGHTARG = text, FUNCTION = %s_%s_text)',
                               op.sym, t, t, op.name);
                EXECUTE format('CREATE OPERATOR %s (LEFTARG = text, RIGHTARG = %s, FUNCTION = text_%s_%s)',
                               op.sym, t, op.name, t);
            END IF;
        END LOOP;
    END LOOP;
END $$;

-- The only way to the password hashes and the attempt count on the department
-- server: the log-in (p_login 1) and the edit-rights check (p_verify 1, of
-- department p_dept, '' for any) run here with the owner's rights, and the
-- workstations' role may read neither table's secrets nor change them. The
-- same steps as the embedded server's PASSWORD..spPass_CheckLogin and
-- RADIOLOGY..spMRI_CheckIfCanVerify: a user ID that must wait is refused at
-- once (error 50000 saying how long); otherwise the check is counted, from
-- the fifth refusal in a row the ID waits, and a log-in that passes brings an
-- older hash up to date. 1 when the check passed, else 0.
CREATE OR REPLACE FUNCTION tavrix_check_password(p_user text, p_password text, p_dept text,
                                                 p_verify bigint, p_login bigint)
RETURNS bigint LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
DECLARE
    secs bigint;
    ok bigint;
BEGIN
    SELECT seconds_between(getdate(), a.LockedUntil) INTO secs
    FROM password__tbpasswordattempt a WHERE a.UserID = p_user AND a.LockedUntil > getdate();
    IF FOUND THEN
        PERFORM raise_error('Too many refused attempts for this user ID: try again in '
                            || CASE WHEN secs <= 90
                                    THEN secs || CASE WHEN secs = 1 THEN ' second.' ELSE ' seconds.' END
                                    ELSE ((secs + 59) / 60) || ' minutes.' END);
    END IF;
    IF p_login = 1 THEN
        DELETE FROM password__tbpasswordattempt a
        WHERE a.LastAttempt < add_seconds(getdate(), -86400) AND coalesce(a.LockedUntil, '') < getdate();
    END IF;
    INSERT INTO password__tbpasswordattempt (UserID, Matched, Refusals, LastAttempt)
    VALUES (p_user, 0, 0, getdate()) ON CONFLICT (UserID) DO NOTHING;
    SELECT CASE WHEN password_matches(p_password, m.PasswordSalt, m.PasswordHash) = 1 AND m.Active = 1
                 AND (p_verify = 0 OR (m.CanVerify = 1 AND (p_dept = '' OR m.DeptCode = p_dept)))
                THEN 1 ELSE 0 END INTO ok
    FROM (SELECT 1 AS one) t LEFT JOIN password__tbpasswordmain m ON m.UserID = p_user;
    UPDATE password__tbpasswordattempt a SET Matched = ok, LastAttempt = getdate() WHERE a.UserID = p_user;
    UPDATE password__tbpasswordattempt a
    SET Refusals = CASE WHEN a.Matched = 1 THEN 0 ELSE a.Refusals + 1 END,
        LockedUntil = CASE WHEN a.Matched = 0 AND refusal_wait(a.Refusals + 1) > 0
                           THEN add_seconds(getdate(), refusal_wait(a.Refusals + 1)) END
    WHERE a.UserID = p_user;
    IF p_login = 1 AND ok = 1 THEN
        UPDATE password__tbpasswordmain m SET PasswordSalt = new_salt()
        WHERE m.UserID = p_user AND password_is_current(m.PasswordHash) = 0;
        UPDATE password__tbpasswordmain m SET PasswordHash = hash_password(p_password, m.PasswordSalt)
        WHERE m.UserID = p_user AND password_is_current(m.PasswordHash) = 0;
        PERFORM tavrix_remember_login(p_user);
    END IF;
    RETURN ok;
END $$;

-- CAST(x AS INTEGER) as the embedded server reads it (the translation calls
-- this): a number's integer part; a text's leading integer, blanks before it
-- skipped ('2.5' is 2, '12abc' 12, 'abc' 0); NULL stays NULL. PostgreSQL's own
-- cast refuses such text, and would fail a whole list for one odd row.
CREATE OR REPLACE FUNCTION sqlite_int(v text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN NULL ELSE coalesce(substring(v from '^\s*([+-]?[0-9]{1,18})')::bigint, 0) END
$$;
CREATE OR REPLACE FUNCTION sqlite_int(v float8) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(v)::bigint
$$;
CREATE OR REPLACE FUNCTION sqlite_int(v numeric) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(v)::bigint
$$;
CREATE OR REPLACE FUNCTION sqlite_int(v bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT v
$$;

-- CAST(x AS REAL) likewise (the translation calls this): a text's leading
-- number, blanks before it skipped ('2 pcs' is 2, '' and 'abc' 0); NULL stays NULL.
CREATE OR REPLACE FUNCTION sqlite_real(v text) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN NULL
                ELSE coalesce(substring(v from '^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)')::float8, 0) END
$$;
CREATE OR REPLACE FUNCTION sqlite_real(v float8) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT v
$$;
CREATE OR REPLACE FUNCTION sqlite_real(v numeric) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT v::float8
$$;
CREATE OR REPLACE FUNCTION sqlite_real(v bigint) RETURNS float8 LANGUAGE sql IMMUTABLE AS $$
    SELECT v::float8
$$;

-- The audit trail's side of a connection: who logged in on which backend. The
-- log-in check writes it; nobody else may, so a statement cannot pass for
-- another user. A backend's start time tells a reused process number apart.
CREATE TABLE IF NOT EXISTS radiology__tbmriauditsession (
    pid          integer PRIMARY KEY,
    started      timestamptz NOT NULL,
    userid       text NOT NULL,
    employeeid   text NOT NULL,
    workstation  text NOT NULL,
    token        text NOT NULL   -- what takes the log-in over to a new session of the same workstation
);
REVOKE ALL ON radiology__tbmriauditsession FROM PUBLIC;

-- The workstation's host name, which the program puts after "@" in its
-- application name, else the client's address; with the database role when
-- nobody has logged in through the program.
CREATE OR REPLACE FUNCTION tavrix_workstation_name() RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(substring(current_setting('application_name') from '@(.*)$'), ''),
                    host(inet_client_addr()), 'local')
$$;

CREATE OR REPLACE FUNCTION tavrix_remember_login(p_user text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
BEGIN
    DELETE FROM radiology__tbmriauditsession s
    WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = s.pid AND a.backend_start = s.started);
    INSERT INTO radiology__tbmriauditsession (pid, started, userid, employeeid, workstation, token)
    SELECT pg_backend_pid(), a.backend_start, m.UserID, m.EmployeeID, tavrix_workstation_name(),
           encode(gen_random_bytes(24), 'hex')
    FROM pg_stat_activity a JOIN password__tbpasswordmain m ON m.UserID = p_user
    WHERE a.pid = pg_backend_pid()
    ON CONFLICT (pid) DO UPDATE SET started = excluded.started, userid = excluded.userid,
        employeeid = excluded.employeeid, workstation = excluded.workstation, token = excluded.token;
END $$;
REVOKE ALL ON FUNCTION tavrix_remember_login(text) FROM PUBLIC;

-- The token of this session's log-in, read once by the program after the log-in.
CREATE OR REPLACE FUNCTION tavrix_login_token() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
    SELECT s.token FROM radiology__tbmriauditsession s
    JOIN pg_stat_activity a ON a.pid = s.pid AND a.backend_start = s.started
    WHERE s.pid = pg_backend_pid()
$$;
REVOKE ALL ON FUNCTION tavrix_login_token() FROM PUBLIC;

-- A new session of the same program takes its log-in over with the token;
-- a token nobody holds takes nothing. 1 when it was taken over.
CREATE OR REPLACE FUNCTION tavrix_resume_login(p_token text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
DECLARE n bigint;
BEGIN
    DELETE FROM radiology__tbmriauditsession s WHERE s.pid = pg_backend_pid() AND s.token <> p_token;
    UPDATE radiology__tbmriauditsession s
    SET pid = pg_backend_pid(),
        started = (SELECT a.backend_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid()),
        workstation = tavrix_workstation_name()
    WHERE s.token = p_token AND p_token <> '';
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
REVOKE ALL ON FUNCTION tavrix_resume_login(text) FROM PUBLIC;

-- Each field as its length in bytes, ':' and its text: the embedded server's
-- digest of an event (server/AuditTrail.cpp) over the same bytes.
CREATE OR REPLACE FUNCTION tavrix_audit_field(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT octet_length(coalesce(v, '')) || ':' || coalesce(v, '') || ';'
$$;

-- Appends one event, chained to the last: under the writers' lock, so that
-- two workstations' events never take the same place in the chain.
CREATE OR REPLACE FUNCTION tavrix_audit_append(p_kind text, p_record text, p_idnum text, p_before text,
                                               p_after text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
DECLARE
    u text := '';
    e text := '';
    w text;
    last_id bigint;
    prev text;
    at text := getdate();
BEGIN
    PERFORM pg_advisory_xact_lock(73060722);
    SELECT s.userid, s.employeeid, s.workstation INTO u, e, w
    FROM radiology__tbmriauditsession s JOIN pg_stat_activity a ON a.pid = s.pid AND a.backend_start = s.started
    WHERE s.pid = pg_backend_pid();
    IF NOT FOUND THEN
        u := '';
        e := '';
        w := tavrix_workstation_name() || ' (' || session_user || ')';
    END IF;
    SELECT t.AuditID, t.Digest INTO last_id, prev FROM radiology__tbmriaudittrail t ORDER BY t.AuditID DESC LIMIT 1;
    last_id := coalesce(last_id, 0) + 1;
    INSERT INTO radiology__tbmriaudittrail (AuditID, EventDate, UserID, EmployeeID, Workstation, EventKind,
                                           RecordNum, IDNum, Before, After, Digest)
    VALUES (last_id, at, u, e, w, p_kind, coalesce(p_record, ''), coalesce(p_idnum, ''), coalesce(p_before, ''),
            coalesce(p_after, ''),
            encode(digest(tavrix_audit_field(coalesce(prev, '')) || tavrix_audit_field(last_id::text)
                          || tavrix_audit_field(at) || tavrix_audit_field(u) || tavrix_audit_field(e)
                          || tavrix_audit_field(w) || tavrix_audit_field(p_kind)
                          || tavrix_audit_field(coalesce(p_record, '')) || tavrix_audit_field(coalesce(p_idnum, ''))
                          || tavrix_audit_field(coalesce(p_before, '')) || tavrix_audit_field(coalesce(p_after, '')),
                          'sha256'), 'hex'));
END $$;
REVOKE ALL ON FUNCTION tavrix_audit_append(text, text, text, text, text) FROM PUBLIC;

-- A verified result printed: the one event a workstation asks for itself,
-- since printing changes no row. Nothing for an unverified or unknown result.
CREATE OR REPLACE FUNCTION tavrix_audit_result_print(p_request text, p_how text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_catalog AS $$
DECLARE n bigint;
BEGIN
    PERFORM tavrix_audit_append('Result printed after verification', r.RequestNum, coalesce(r.IDNum, ''), '',
                                CASE WHEN p_how = 'previewed' THEN 'Previewed for printing' ELSE 'Printed' END
                                || ', verified by ' || r.VerifyByID || ' on ' || coalesce(r.VerifyDate, ''))
    FROM radiology__tbmriresult r
    WHERE r.RequestNum = p_request AND coalesce(r.VerifyByID, '') <> '';
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
REVOKE ALL ON FUNCTION tavrix_audit_result_print(text, text) FROM PUBLIC;

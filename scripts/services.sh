# PostgreSQL and Redis on free loopback ports for the backend tests; started and stopped by PID.
# mf_start_services exports where they listen, the way the tests read it: MF_TEST_POSTGRES_URL and
# MF_TEST_REDIS_ADDR (and MF_PG_PORT, MF_REDIS_PORT). Set MF_PG_PORT or MF_REDIS_PORT to pin a port.
MF_SERVICES_DIR=${MF_SERVICES_DIR:-/tmp/mergefront-services.$$}

# A loopback port nobody listens on now. Another program may take it before the service binds it, so
# the callers below try again with a new port when the start fails.
mf_free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Every backend a test starts keeps a pool of connections (one per worker), and ctest runs many tests
# at once: PostgreSQL's default of 100 connections is far too few.
mf_start_postgres() {
  local pgbin=/usr/lib/postgresql/15/bin pgdata="$MF_SERVICES_DIR/pg" port try
  [ -x "$pgbin/initdb" ] || return 0
  mkdir -p "$pgdata"
  chown postgres "$MF_SERVICES_DIR" "$pgdata" 2>/dev/null || true
  runuser -u postgres -- "$pgbin/initdb" -D "$pgdata" -A trust -U postgres >/dev/null
  for try in 1 2 3 4 5; do
    port=${MF_PG_PORT:-$(mf_free_port)}
    if runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdata" -l "$pgdata/log" -w \
      -o "-p $port -k $MF_SERVICES_DIR -c listen_addresses=127.0.0.1 -c max_connections=1000" start >/dev/null; then
      export MF_PG_PORT=$port
      export MF_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$port/postgres"
      return 0
    fi
    [ -n "${MF_PG_PORT:-}" ] && break
  done
  echo "PostgreSQL did not start; see $pgdata/log" >&2
  return 1
}

mf_start_redis() {
  local port try
  command -v redis-server >/dev/null || return 0
  for try in 1 2 3 4 5; do
    port=${MF_REDIS_PORT:-$(mf_free_port)}
    rm -f "$MF_SERVICES_DIR/redis.pid"
    redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no --daemonize yes \
      --pidfile "$MF_SERVICES_DIR/redis.pid" --logfile "$MF_SERVICES_DIR/redis.log" >/dev/null
    # Daemonized, Redis reports a taken port only in its log: ask it until it answers or exits.
    for _ in $(seq 50); do
      if redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null | grep -q PONG; then
        export MF_REDIS_PORT=$port
        export MF_TEST_REDIS_ADDR="127.0.0.1:$port"
        return 0
      fi
      if [ -f "$MF_SERVICES_DIR/redis.pid" ] && ! kill -0 "$(cat "$MF_SERVICES_DIR/redis.pid")" 2>/dev/null; then break; fi
      sleep 0.1
    done
    [ -f "$MF_SERVICES_DIR/redis.pid" ] && kill "$(cat "$MF_SERVICES_DIR/redis.pid")" 2>/dev/null || true
    [ -n "${MF_REDIS_PORT:-}" ] && break
  done
  echo "Redis did not start; see $MF_SERVICES_DIR/redis.log" >&2
  return 1
}

mf_start_services() {
  mkdir -p "$MF_SERVICES_DIR"
  mf_start_postgres
  mf_start_redis
}

mf_stop_services() {
  local pgbin=/usr/lib/postgresql/15/bin
  [ -d "$MF_SERVICES_DIR/pg" ] && runuser -u postgres -- "$pgbin/pg_ctl" -D "$MF_SERVICES_DIR/pg" -m fast stop >/dev/null 2>&1 || true
  [ -f "$MF_SERVICES_DIR/redis.pid" ] && kill "$(cat "$MF_SERVICES_DIR/redis.pid")" 2>/dev/null || true
  rm -rf "$MF_SERVICES_DIR"
}

# PostgreSQL and Redis on loopback ports for the backend tests; started and stopped by PID.
MF_SERVICES_DIR=${MF_SERVICES_DIR:-/tmp/mergefront-services.$$}
MF_PG_PORT=${MF_PG_PORT:-55432}
MF_REDIS_PORT=${MF_REDIS_PORT:-56379}

mf_start_services() {
  mkdir -p "$MF_SERVICES_DIR"
  local pgbin=/usr/lib/postgresql/15/bin pgdata="$MF_SERVICES_DIR/pg"
  if [ -x "$pgbin/initdb" ]; then
    mkdir -p "$pgdata"
    chown postgres "$MF_SERVICES_DIR" "$pgdata" 2>/dev/null || true
    runuser -u postgres -- "$pgbin/initdb" -D "$pgdata" -A trust -U postgres >/dev/null
    runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdata" -l "$pgdata/log" -w \
      -o "-p $MF_PG_PORT -k $MF_SERVICES_DIR -c listen_addresses=127.0.0.1" start >/dev/null
    export MF_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$MF_PG_PORT/postgres"
  fi
  if command -v redis-server >/dev/null; then
    redis-server --port "$MF_REDIS_PORT" --bind 127.0.0.1 --save '' --daemonize yes \
      --pidfile "$MF_SERVICES_DIR/redis.pid" --logfile "$MF_SERVICES_DIR/redis.log" >/dev/null
    export MF_TEST_REDIS_ADDR="127.0.0.1:$MF_REDIS_PORT"
  fi
}

mf_stop_services() {
  local pgbin=/usr/lib/postgresql/15/bin
  [ -d "$MF_SERVICES_DIR/pg" ] && runuser -u postgres -- "$pgbin/pg_ctl" -D "$MF_SERVICES_DIR/pg" -m fast stop >/dev/null 2>&1 || true
  [ -f "$MF_SERVICES_DIR/redis.pid" ] && kill "$(cat "$MF_SERVICES_DIR/redis.pid")" 2>/dev/null || true
  rm -rf "$MF_SERVICES_DIR"
}

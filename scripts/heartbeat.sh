# A long step that prints little still says that it is at work: for the
# scripts that source this file (install-deps through apt.sh, logged).
# Plain sh, since install-deps runs it before anything else is installed.

# heartbeat_watch SHOWN WHAT [LOG PATTERN]: until it is killed, says
# "WHAT (N s)" whenever the file SHOWN, what the user has been shown, has
# not grown for 5 s: then no 10 s pass in silence, even on a busy machine
# (it looks once a second, in whole seconds). With LOG, the last line of
# LOG that matches the extended regular expression PATTERN comes after
# WHAT, so that the user sees how far the step has come.
heartbeat_watch() {
  heartbeat_began=$(date +%s)
  heartbeat_last=$heartbeat_began
  heartbeat_size=0
  # The sleep holds none of the output's files open: once the watcher is
  # killed, whoever reads the output sees its end at once.
  while sleep 1 </dev/null >/dev/null 2>&1; do
    heartbeat_now=$(date +%s)
    heartbeat_new=$(wc -c <"$1" 2>/dev/null || echo 0)
    if [ "$heartbeat_new" != "$heartbeat_size" ]; then
      heartbeat_size=$heartbeat_new
      heartbeat_last=$heartbeat_now
    elif [ $((heartbeat_now - heartbeat_last)) -ge 5 ]; then
      heartbeat_at=""
      if [ $# -ge 4 ]; then
        heartbeat_at=$(grep -E -- "$4" "$3" 2>/dev/null | tail -n 1 | cut -c 1-60)
      fi
      echo "$2${heartbeat_at:+, at $heartbeat_at} ($((heartbeat_now - heartbeat_began)) s)"
      heartbeat_last=$heartbeat_now
    fi
  done
}

# with_heartbeat WHAT COMMAND [ARG...]: runs COMMAND, its standard output
# shown as it comes, and says "WHAT (N s)" whenever it has shown nothing
# for 5 s. Its standard error is left as it is. Returns COMMAND's status.
with_heartbeat() {
  heartbeat_what=$1
  shift
  heartbeat_folder=$(mktemp -d)
  : >"$heartbeat_folder/shown"
  heartbeat_watch "$heartbeat_folder/shown" "$heartbeat_what" &
  heartbeat_pid=$!
  # The pipeline's status is tee's: COMMAND's comes through a file.
  {
    heartbeat_status=0
    "$@" || heartbeat_status=$?
    echo "$heartbeat_status" >"$heartbeat_folder/status"
  } | tee -a "$heartbeat_folder/shown"
  kill "$heartbeat_pid" 2>/dev/null || true
  wait "$heartbeat_pid" 2>/dev/null || true
  heartbeat_status=$(cat "$heartbeat_folder/status")
  rm -rf "$heartbeat_folder"
  return "$heartbeat_status"
}

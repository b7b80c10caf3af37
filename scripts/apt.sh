# Installing Debian packages, for the scripts that source this file
# (install-deps, test-clean-root, the .deb's check), after heartbeat.sh:
# as root, or through sudo for anyone else.
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
else
  as_root="sudo"
fi

# apt-get, showing its own lines as they come: what it will install, how
# much it will fetch and each package fetched, unpacked and set up; and
# when it says nothing for a while (a large download), that it is still at
# work. Its errors are shown only when it fails. It waits up to five
# minutes for dpkg's lock, which unattended-upgrades or another apt may
# hold. For the package lists' lock and the downloads' lock it cannot be
# told to wait: while another apt holds either (apt's daily job on a
# freshly booted machine holds the lists'), nothing has been done yet, and
# it is started afresh every 2 s for up to five minutes.
apt_get() {
  with_heartbeat "apt-get $1: still at work" apt_get_tries "$@"
}
# apt-get until it is done, or has failed otherwise than on a lock.
apt_get_tries() {
  apt_waited=0
  apt_errors=$(mktemp)
  while :; do
    apt_status=0
    $as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -q -o DPkg::Lock::Timeout=300 "$@" 2>"$apt_errors" || apt_status=$?
    apt_said=$(cat "$apt_errors")
    if [ "$apt_status" = 0 ]; then
      rm -f "$apt_errors"
      return 0
    fi
    case $apt_said in
      *"Could not get lock /var/lib/apt/lists/lock"* | *"Could not get lock /var/cache/apt/archives/lock"*)
        if [ "$apt_waited" -lt 300 ]; then
          [ "$apt_waited" -gt 0 ] || echo "waiting for another apt to finish (apt-get $1)"
          sleep 2
          apt_waited=$((apt_waited + 2))
          continue
        fi ;;
    esac
    rm -f "$apt_errors"
    printf '%s\n' "$apt_said" >&2
    return "$apt_status"
  done
}

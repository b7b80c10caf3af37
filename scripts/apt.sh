# Installing Debian packages, for the scripts that source this file
# (install-deps, test-clean-root, the .deb's check): as root, or through
# sudo for anyone else.
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
else
  as_root="sudo"
fi

# apt-get, quietly: what it and the packages' scripts say is shown only
# when it fails. It waits up to five minutes for dpkg's lock, which
# unattended-upgrades or another apt may hold. For the package lists' lock
# and the downloads' lock it cannot be told to wait: while another apt
# holds either (apt's daily job on a freshly booted machine holds the
# lists'), nothing has been done yet, and it is started afresh every 2 s
# for up to five minutes.
apt_get() {
  apt_waited=0
  while :; do
    apt_status=0
    apt_said=$($as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=300 -qq "$@" 2>&1) || apt_status=$?
    [ "$apt_status" = 0 ] && return 0
    case $apt_said in
      *"Could not get lock /var/lib/apt/lists/lock"* | *"Could not get lock /var/cache/apt/archives/lock"*)
        if [ "$apt_waited" -lt 300 ]; then
          [ "$apt_waited" -gt 0 ] || echo "waiting for another apt to finish (apt-get $1)"
          sleep 2
          apt_waited=$((apt_waited + 2))
          continue
        fi ;;
    esac
    printf '%s\n' "$apt_said" >&2
    return "$apt_status"
  done
}

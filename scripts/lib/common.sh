# shellcheck shell=bash
# Shared helpers for Pelor's scripts. Source it from bash:
#   . "$(dirname "$0")/lib/common.sh"

PELOR_DEBIAN_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql qt6-charts-dev
  libqt6opengl6-dev qt6-tools-dev
  libsqlite3-dev unixodbc-dev odbc-postgresql postgresql libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-zenhei locales xvfb xauth x11-utils libldap-dev
  libcurl4-openssl-dev libssl-dev python3-pyftpdlib
  curl
  xdg-utils
  qt6-svg-dev poppler-utils
  libxlsxwriter-dev libfreexl-dev libshp-dev mdbtools-dev mdbtools libminizip-dev python3-xlwt python3-openpyxl python3-psycopg2
  libsqliteodbc
  zlib1g-dev qt6-image-formats-plugins
  libpoppler-qt6-dev libtiff-dev imagemagick libtiff-tools img2pdf libreoffice-writer-nogui
  libzip-dev zip unzip
  libqpdf-dev qpdf fonts-noto-cjk
  qt6-datavisualization-dev qt6-declarative-dev
  libsane-dev sane-utils libleptonica-dev
  xorriso
)

pelor_log() { printf '[pelor] %s\n' "$*" >&2; }
pelor_die() { pelor_log "error: $*"; exit 1; }

# Runs a command as root: directly when we are root, else through sudo.
pelor_as_root() {
  if [[ $EUID -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    pelor_die "need root or sudo to run: $*"
  fi
}

# Installs whichever of PELOR_DEBIAN_PACKAGES are not installed yet.
pelor_install_deps() {
  local p status missing=()
  for p in "${PELOR_DEBIAN_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    pelor_log "all Debian packages present"
  else
    pelor_log "installing: ${missing[*]}"
    # Lock timeout: a fresh machine may still run apt in the background.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
    pelor_as_root "${apt[@]}" update
    pelor_as_root "${apt[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
  fi
  # Debian's odbc-postgresql registers its drivers; register by hand if not.
  if ! odbcinst -q -d -n 'PostgreSQL Unicode' >/dev/null 2>&1; then
    pelor_log "registering ODBC driver 'PostgreSQL Unicode'"
    local ini so
    so=$(pelor_psqlodbc_so)
    ini=$(mktemp)
    printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver=%s\n' "$so" >"$ini"
    pelor_as_root odbcinst -i -d -f "$ini" >/dev/null
    rm -f "$ini"
  fi
}

# Full path of the psqlODBC Unicode driver.
pelor_psqlodbc_so() {
  dpkg -L odbc-postgresql | grep -m1 '/psqlodbcw\.so$' ||
    pelor_die "psqlodbcw.so not found in odbc-postgresql"
}

# Points unixODBC at a private driver list in $1. Debian's /etc/odbcinst.ini
# sets CommLog=1, which makes every process write /tmp/psqlodbc_*.log, and a
# connection string cannot turn that off.
pelor_odbc_env() {
  local dir=$1 so
  so=$(pelor_psqlodbc_so)
  mkdir -p "$dir"
  printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver=%s\nCommLog=0\nDebug=0\n' \
    "$so" >"$dir/odbcinst.ini"
  : >"$dir/odbc.ini"
  export ODBCSYSINI=$dir
}

# Configures and builds the project (run from the repo root).
pelor_build() {
  local dir=${1:-build}
  export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/ccache}
  mkdir -p "$CCACHE_DIR"
  cmake -S . -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  cmake --build "$dir" -j"$(nproc)"
}

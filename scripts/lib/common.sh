# Sourced by every script.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
    echo "$*" >&2
    exit 2
}

# Installs those of the Debian packages that are missing.
install_packages() {
    local missing=() package as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == *'ok installed'* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    [[ ${missing[*]} != *:i386* ]] || "${as_root[@]}" dpkg --add-architecture i386
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 </dev/null
}

# What it takes to build and run the targets.
install_toolchain() {
    local packages=(cmake ninja-build ccache mingw-w64-tools libwine-dev googletest
        wine wine64 xvfb xauth fonts-wine fonts-liberation)
    local target
    for target in "$@"; do
        case $target in
        x64) packages+=(g++-mingw-w64-x86-64-posix) ;;
        x86) packages+=(g++-mingw-w64-i686-posix wine32:i386 qemu-user gcc) ;;
        *) fail "There is no target '$target': choose x86 or x64." ;;
        esac
    done
    install_packages "${packages[@]}"
}

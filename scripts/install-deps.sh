#!/usr/bin/env bash
# Installs the Debian packages that are missing: by default those that building and running the
# program need (scripts/run.sh); with --test also those of the tests, the checks and CI.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-translations-l10n
    fonts-liberation2 fonts-dejavu-core
)
test_packages=(
    clang libclang-rt-14-dev clang-format libgtest-dev libbenchmark-dev qt6-base-private-dev
    xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib poppler-utils
    at-spi2-core dbus-daemon dbus-bin python3-pyatspi gir1.2-atspi-2.0
    dpkg-dev file git shellcheck desktop-file-utils appstream
)

packages=("${run_packages[@]}")
self_command="bash scripts/install-deps.sh"
then_command="bash scripts/run.sh"
case ${1:-} in
'') ;;
--test)
    packages+=("${test_packages[@]}")
    self_command+=" --test"
    then_command="bash scripts/test.sh"
    ;;
*)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# A Debian installed with a root password has no sudo; the packages are then installed by root
# once, and the build runs as the user.
cannot_install() {
    echo "${#missing[@]} packages are missing and $1; install the packages as root:" \
        "\`su -c '$self_command'\`, then \`$then_command\` again" >&2
    exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || cannot_install "there is no sudo"
    sudo true || cannot_install "sudo refused"
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
# sudo resets the environment: the front end has to be passed through it.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"

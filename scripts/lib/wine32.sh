# Chooses how 32-bit Wine starts: directly, or through qemu-i386 where the kernel runs no 32-bit programs.

# Wine starts every process through the wine-preloader beside its loader, and finds that folder
# from the real location of ntdll.so. A private copy of the two lets the emulator take that place.
make_emulated_wine() {
    local tree=$1 libraries=/usr/lib/i386-linux-gnu/wine new
    mkdir -p "${tree%/*}"
    new=$(mktemp -d "$tree.XXXXXX")
    mkdir -p "$new/lib/wine" "$new/lib/i386-linux-gnu" "$new/share"
    cp -rs "$libraries" "$new/lib/i386-linux-gnu/"
    cp --remove-destination "$libraries/i386-unix/ntdll.so" "$new/lib/i386-linux-gnu/wine/i386-unix/"
    cp /usr/lib/wine/wine "$new/lib/wine/"
    ln -s /usr/lib/wine/wineserver64 "$new/lib/wine/wineserver"
    ln -s /usr/share/wine "$new/share/wine"
    ln -s ../share "$new/lib/share"
    gcc -m32 -O2 -fPIC -shared -nostdlib -fno-stack-protector "$root/scripts/lib/emulator_shim.c" -o "$new/shim.so"
    printf '#!/bin/sh\nWINELOADERNOEXEC=1 exec qemu-i386 -cpu coreduo -E LD_PRELOAD="%s" "$@"\n' \
        "$tree/shim.so" >"$new/lib/wine/wine-preloader"
    chmod +x "$new/lib/wine/wine-preloader"
    mv -T "$new" "$tree" 2>/dev/null || rm -rf "$new"
}

# Sets the array `loader`.
choose_wine32() {
    export WINEARCH=win32
    loader=(/usr/lib/wine/wine)
    # MIVRA_EMULATE_X86=1 takes the emulator's road even where the kernel runs 32-bit programs.
    [[ ${MIVRA_EMULATE_X86:-} != 1 ]] && "${loader[@]}" --version >/dev/null 2>&1 && return

    local tree
    tree=$root/build/wine/emulator-$(cksum <"$root/scripts/lib/emulator_shim.c" | cut -d' ' -f1)
    [[ -d $tree ]] || make_emulated_wine "$tree"
    loader=("$tree/lib/wine/wine-preloader" "$tree/lib/wine/wine")
    # Wine's device drivers crash under the emulator and hold up every start by twenty seconds.
    WINEDLLOVERRIDES+=";winedevice.exe="
    export MIVRA_EMULATED=1
}

# Debian's hardening flags (what dpkg-buildflags gives a package built on
# Debian): stack protector, fortified C library calls where the compiler can
# see buffer sizes, format checks, and a read-only relocation table bound at
# start-up. Position-independent executables are GCC's default on Debian.
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat
                    -Werror=format-security)
# Fortification needs the optimiser; a Debug build goes without.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)

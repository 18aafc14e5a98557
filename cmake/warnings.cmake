# Project-wide compile options: warnings as the house rule, and floating
# point kept exactly as written (no contraction into fused multiply-add).
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

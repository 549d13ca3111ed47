#include <cstdio>
int main() { std::puts("tarnwick-asm " TARNWICK_VERSION); return 0; }

#include <cstdio>

int main() {
    std::puts("kqtool: dump, encode, check, diff");
    return 0;
}

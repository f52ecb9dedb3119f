#include <cstdio>

int main() {
    std::puts("The game is being built; run ./test for the engine's tests.");
    return 0;
}

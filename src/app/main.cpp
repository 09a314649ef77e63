#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("veloop %s\n", VELOOP_VERSION);
            return 0;
        }
    }
    std::printf("veloop %s: the engine is not built yet\n", VELOOP_VERSION);
    return 0;
}

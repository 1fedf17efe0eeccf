// Exact solving of a set of positions with their scores (one "moves score" a line, as the sets in
// tests/data/c4), each position from a forgotten table, on a 7 x 6 board unless told:
//
//   bench_solve FILE [COLUMNSxROWS] [COUNT]
//
// Prints "result NAME VALUE" lines, NAME from the file's name: the mean microseconds and the mean
// positions searched per position, how many of the first COUNT (all unless given) got their exact
// score, and how many were read. The table is allocated before the first timing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_solve FILE [COLUMNSxROWS] [COUNT]\n";
        return 2;
    }
    engine::Size size{7, 6};
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.columns, &size.rows) != 2) return 2;
    const long limit = argc > 3 ? std::atol(argv[3]) : -1;
    std::ifstream in(argv[1]);
    struct Case {
        engine::Position position;
        int score;
    };
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line) && (limit < 0 || long(cases.size()) < limit)) {
        std::istringstream fields(line);
        std::string moves;
        int score = 0;
        fields >> moves >> score;
        const auto position = engine::Position::parse(size, moves);
        if (!position) {
            std::cerr << "bench_solve: not a position: " << line << '\n';
            return 1;
        }
        cases.push_back({*position, score});
    }
    engine::Engine engine(engine::ExactTable::solving_bytes);  // the larger table of a program that only solves
    if (!cases.empty()) engine.solve(cases.front().position);  // allocates the table, out of the timing
    std::uint64_t nodes = 0;
    int exact = 0;
    std::chrono::steady_clock::duration took{};
    for (const Case& c : cases) {
        engine.forget();
        const auto start = std::chrono::steady_clock::now();
        const int score = *engine.solve(c.position);
        took += std::chrono::steady_clock::now() - start;
        nodes += engine.nodes();
        exact += score == c.score;
    }
    std::string name = argv[1];
    name = name.substr(name.find_last_of('/') + 1);
    const double n = cases.empty() ? 1.0 : double(cases.size());
    std::printf("result solve_%s_us %.2f\n", name.c_str(), std::chrono::duration<double, std::micro>(took).count() / n);
    std::printf("result solve_%s_nodes %.1f\n", name.c_str(), double(nodes) / n);
    std::printf("result solve_%s_exact %d\n", name.c_str(), exact);
    std::printf("result solve_%s_positions %zu\n", name.c_str(), cases.size());
    return 0;
}

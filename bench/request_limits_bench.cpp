// What refusing an oversized request costs: a text past the size limit, and a list past its declared
// maximum, through the built-in pack; and what the window's per-frame reading of a long field text costs.
#include "catalog/compute.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string_view>
#include <string>

namespace {

std::string levels_request(std::size_t n) {
    std::string text = R"({"key":"dbm_power_sum","inputs":{"levels":[)";
    text.reserve(text.size() + 2 * n + 4);
    for (std::size_t i = 0; i < n; ++i)
        text += i == 0 ? "1" : ",1";
    return text + "]}}";
}

void install_pack() {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model(); // the first build is not what is measured
}

// 5 million levels, 10 MB: refused by its size before it is parsed.
void BM_oversized_request_refused(benchmark::State &state) {
    install_pack();
    const std::string request = levels_request(5'000'000);
    state.SetLabel(quvo::compute_json(request).substr(0, 60));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_oversized_request_refused)->Unit(benchmark::kMicrosecond);

// 70,000 levels against a maximum of 10,000: parsed, then refused without reading the cells past it.
void BM_levels_past_their_maximum(benchmark::State &state) {
    install_pack();
    const std::string request = levels_request(70'000);
    state.SetLabel(quvo::compute_json(request).substr(0, 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_levels_past_their_maximum)->Unit(benchmark::kMillisecond);

// A million samples in a 2 MB array against a maximum of 65,536: refused on its count while read.
void BM_million_samples_refused(benchmark::State &state) {
    install_pack();
    std::string request = R"({"key":"dft_spectrum","inputs":{"x":[)";
    for (std::size_t i = 0; i < 1'000'000; ++i)
        request += i == 0 ? "1" : ",1";
    request += "]}}";
    state.SetLabel(quvo::compute_json(request).substr(0, 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_million_samples_refused)->Unit(benchmark::kMillisecond);

// Requests of a few megabytes whose lists or members cannot be read as given, through compute and
// figures. Each is answered after one reading of its text, with a short reply. peak_rss_mb is the peak resident memory of a fresh
// child process that makes the call once, the whole process counted.
std::string repeated(std::string_view head, std::string_view item, std::size_t n, std::string_view tail) {
    std::string text(head);
    text.reserve(head.size() + n * (item.size() + 1) + tail.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ',';
        text += item;
    }
    return text + std::string(tail);
}

constexpr std::string_view kX = R"({"key":"dft_spectrum","inputs":{"x":[)";
constexpr std::string_view kEnd = "]}}";

// Items padded with zeros up to exactly the size limit.
std::string at_the_cap(std::string_view item) {
    std::string text = repeated(kX, item, 1, "");
    const std::size_t room = (6u << 20) - text.size() - kEnd.size();
    const std::size_t zeros = room / 2;
    text.reserve(6u << 20);
    for (std::size_t i = 0; i < zeros; ++i)
        text += ",0";
    if (room % 2 == 1)
        text += ' ';
    return text + std::string(kEnd);
}

struct HeavyRequest {
    const char *name;
    std::function<std::string()> make;
};

const HeavyRequest kHeavyRequests[] = {
    {"x of 2M {}", [] { return repeated(kX, "{}", 2'000'000, kEnd); }},
    {"x of 1M [1]", [] { return repeated(kX, "[1]", 1'000'000, kEnd); }},
    {"x of 1.4M [1]", [] { return repeated(kX, "[1]", 1'400'000, kEnd); }},
    {"x of 1M [[1]]", [] { return repeated(kX, "[[1]]", 1'000'000, kEnd); }},
    {"x of 700k objects", [] { return repeated(kX, R"({"a":1})", 700'000, kEnd); }},
    {"x of 1.5M texts", [] { return repeated(kX, R"("a")", 1'500'000, kEnd); }},
    {"x of 1.5M number texts", [] { return repeated(kX, R"("1")", 1'500'000, kEnd); }},
    {"x of 1.2M null", [] { return repeated(kX, "null", 1'200'000, kEnd); }},
    {"x of 1.2M true", [] { return repeated(kX, "true", 1'200'000, kEnd); }},
    {"x of 3M zeros, then {}", [] { return repeated(kX, "0", 3'000'000, ",{}]}}"); }},
    {"x of {} then zeros, at the cap", [] { return at_the_cap("{}"); }},
    {"x of zeros, 1 byte past the cap", [] { return at_the_cap("{}") + " "; }},
    {"levels of 3M zeros", [] { return repeated(R"({"key":"dbm_power_sum","inputs":{"levels":[)", "0", 3'000'000, kEnd); }},
    {"pairs: x of 2M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":[["x",[)", "{}", 2'000'000, "]]]}"); }},
    {"number input of 2M {}", [] { return repeated(R"({"key":"alias_frequency","inputs":{"f":[)", "{}", 2'000'000, kEnd); }},
    {"unknown input of 2M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"w":[)", "{}", 2'000'000, kEnd); }},
    {"unknown key, x of 2M {}", [] { return repeated(R"({"key":"nothing","inputs":{"x":[)", "{}", 2'000'000, kEnd); }},
    {"x of 2M {} in a member no entry reads", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1]},"note":[)", "{}", 2'000'000, "]}"); }},
    {"x of 1M {}, then not JSON", [] { return repeated(kX, "{}", 1'000'000, "]}}x"); }},
    {"object of 700k members for x", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":{)", R"("a":0)", 700'000, "}}}"); }},
    {"top-level list of 2M {}", [] { return repeated("[", "{}", 2'000'000, "]"); }},
    // Every member of a request, not only the lists of its inputs.
    {"key of 1.9M {}", [] { return repeated(R"({"key":[)", "{}", 1'900'000, R"(],"inputs":{"x":[1]}})"); }},
    {"target of 1.9M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1,2]},"target":[)", "{}", 1'900'000, "]}"); }},
    {"budget of 1.9M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1,2]},"budget":[)", "{}", 1'900'000, "]}"); }},
    {"ms of 1.9M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1,2]},"ms":[)", "{}", 1'900'000, "]}"); }},
    {"clock of 1.9M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1,2]},"clock":[)", "{}", 1'900'000, "]}"); }},
    {"integer k of 1.9M {}", [] { return repeated(R"({"key":"dft_bin","inputs":{"k":[)", "{}", 1'900'000, R"(],"x":[1]}})"); }},
    {"integer k of 3M zeros", [] { return repeated(R"({"key":"dft_bin","inputs":{"k":[)", "0", 3'000'000, R"(],"x":[1]}})"); }},
    {"choice btype of 1.9M {}", [] { return repeated(R"({"key":"butterworth_design","inputs":{"btype":[)", "{}", 1'900'000, "]}}"); }},
    {"x item of 1.9M {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{"x":[1,[)", "{}", 1'900'000, "]]}}"); }},
    {"x item of a 5 MB text", [] { return R"({"key":"dft_spectrum","inputs":{"x":[1,")" + std::string(5'000'000, 'a') + R"("]}})"; }},
    {"key of a 5 MB text", [] { return R"({"key":")" + std::string(5'000'000, 'k') + R"(","inputs":{"x":[1]}})"; }},
    {"byte-order mark, x of 1.9M {}", [] { return "\xEF\xBB\xBF" + repeated(kX, "{}", 1'900'000, kEnd); }},
    {"x item 500 deep around 1.9M {}", [] {
         return repeated(std::string(kX) + std::string(499, '['), "{}", 1'900'000, std::string(499, ']') + "]}}");
     }},
    {"x given 820k times as {}", [] { return repeated(R"({"key":"dft_spectrum","inputs":{)", R"("x":{})", 820'000, "}}"); }},
    {"member no entry reads, 300 deep around 1.9M {}", [] {
         return repeated(R"({"note":)" + std::string(300, '['), "{}", 1'900'000,
                         std::string(300, ']') + R"(,"key":"dft_spectrum","inputs":{"x":[1,2]}})");
     }},
};

using Entry = std::string (*)(std::string_view);

std::string compute_entry(std::string_view request) {
    return quvo::compute_json(request);
}
std::string figures_entry(std::string_view request) {
    return quvo::figures_json(request);
}

constexpr const char *kOneRequestFlag = "--one-heavy-request";

// The call made once by a fresh process of this program: its time, and the peak resident memory as the
// process itself reads it (VmHWM). A child forked from here would start with whatever this process
// holds, and its resource usage keeps that peak across exec.
struct FreshCall {
    double ms = -1;
    double peak_rss_mb = -1;
};

FreshCall fresh_call(const char *entry, std::int64_t row) {
    const std::string index = std::to_string(row);
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl("/proc/self/exe", "request_limits_bench", kOneRequestFlag, entry, index.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    FreshCall call;
    char *rest = nullptr;
    call.ms = std::strtod(text.c_str(), &rest);
    call.peak_rss_mb = std::strtod(rest, nullptr) / 1024.0;
    return call;
}

int one_heavy_request(std::string_view entry, std::size_t row) {
    install_pack();
    const std::string request = kHeavyRequests[row].make();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize((entry == "figures" ? figures_entry : compute_entry)(request));
    std::printf("%f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            std::printf("%s\n", line.substr(6).c_str()); // kB
    return 0;
}

void refused_heavy(benchmark::State &state, const char *entry_name) {
    install_pack();
    const Entry entry = std::string_view(entry_name) == "figures" ? figures_entry : compute_entry;
    const HeavyRequest &row = kHeavyRequests[state.range(0)];
    const FreshCall fresh = fresh_call(entry_name, state.range(0));
    state.counters["fresh_ms"] = fresh.ms;
    state.counters["peak_rss_mb"] = fresh.peak_rss_mb;
    const std::string request = row.make();
    const std::string reply = entry(request);
    state.SetLabel(std::string(row.name) + ": " + reply.substr(0, 90));
    state.counters["request_mb"] = static_cast<double>(request.size()) / (1 << 20);
    state.counters["reply_kb"] = static_cast<double>(reply.size()) / 1024;
    for (auto _ : state)
        benchmark::DoNotOptimize(entry(request));
}

void BM_compute_refuses_heavy_list(benchmark::State &state) {
    refused_heavy(state, "compute");
}
BENCHMARK(BM_compute_refuses_heavy_list)
    ->DenseRange(0, std::size(kHeavyRequests) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_figures_refuses_heavy_list(benchmark::State &state) {
    refused_heavy(state, "figures");
}
BENCHMARK(BM_figures_refuses_heavy_list)
    ->DenseRange(0, std::size(kHeavyRequests) - 1)
    ->Unit(benchmark::kMillisecond);

// The unit the window looks for at the end of a field's text, on every frame it is drawn: a 100 kB text
// (a list field holds one; a number field holds at most 300 characters) against a short one.
void BM_field_text_unit_per_frame(benchmark::State &state) {
    kolvane::InputField field;
    field.symbol = "f";
    field.type = "vector";
    field.unit_default = "Hz";
    do
        field.value += "frequency of the tone ";
    while (field.value.size() < static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::to_string(field.value.size()) + " bytes");
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvane::typed_unit(field));
}
BENCHMARK(BM_field_text_unit_per_frame)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string_view(argv[1]) == kOneRequestFlag)
        return one_heavy_request(argv[2], std::stoul(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The whole state behind the window, owned by the UI thread, and the operations that change it.
#pragma once

#include "automation/action.hpp"
#include "automation/control_input.hpp"
#include "automation/script.hpp"
#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"
#include "catalog/figures.hpp"
#include "catalog/page.hpp"
#include "catalog/search.hpp"
#include "shell/gui_port.hpp"
#include "shell/launch.hpp"
#include "shell/regions.hpp"
#include "shell/workers.hpp"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kolvane {

// The process's exit status after the window closes; a running script stores 1 until it ends.
extern std::atomic<std::int32_t> EXIT_STATUS;

// The automation runner; its type belongs to the automation side, the App only holds and steps it.
class Runner;
struct RunnerDeleter {
    void (*destroy)(Runner *) = nullptr;
    void operator()(Runner *runner) const noexcept {
        if (destroy)
            destroy(runner);
    }
};
using RunnerBox = std::unique_ptr<Runner, RunnerDeleter>;

// A cached picture of one figure at one pixel width and theme.
struct TextureSlot {
    struct Pending {
        std::uint32_t width = 0;
        bool dark = false;
        friend bool operator==(const Pending &, const Pending &) = default;
    };
    TextureHandle texture;
    std::uint32_t width = 0;
    bool dark = false;
    std::optional<Pending> pending;
};

// One figure of the answer with its pictures in the strip and in the enlarged box.
struct FigureEntry {
    PageFigure figure;
    std::array<float, 2> size{520.0f, 340.0f};
    TextureSlot strip;
    TextureSlot zoomed;
};

enum class NarrowTab : std::uint8_t { Inputs, Figures, Explanation };

// The open capability as the window holds it.
struct CapView {
    std::string key;
    std::string title;
    std::string topic;
    std::string_view model_id = "signal_processing";
    CapPage page;
    std::vector<FigureEntry> figures;
    std::optional<ComputeResult> answer;
    // The last answer to the worked example's own inputs: Reset shows it at once instead of the answer to
    // the inputs it replaces.
    std::optional<ComputeResult> example_answer;
    std::optional<std::string> find;
    const sigproc::PackEntry *pack = nullptr;
    const CapData *cap_data = nullptr;
    std::size_t figure_cursor = 0;
    bool computing = false;
    bool edited = false;
    NarrowTab narrow_tab = NarrowTab::Inputs;
    bool wide_explanation = false;
    std::optional<std::string> input_to_reveal; // scrolled to by the inputs panel, then cleared
    // The inputs a question's reading left empty and still needs, marked until they are given.
    std::vector<std::string> needed;
    // The page holds a reading its reader doubts: it is not computed until the user asks (Compute, Enter,
    // an edit), and its answer is not confirmed until then.
    bool unconfirmed = false;
    // While a value is being typed the answer card keeps the height it had, so that the inputs below it
    // stay under the cursor: `typing` is set by the inputs card in a frame where one of its fields is active.
    bool typing = false;
    std::optional<float> held_answer_estimate;
};

struct ViewHome {};
struct ViewModel {
    std::string_view model;
};
struct ViewCapability {
    std::unique_ptr<CapView> cap;
};
using View = std::variant<ViewHome, ViewModel, ViewCapability>;

// The message and closest capabilities of a question no capability read.
struct ClosestBlock {
    std::string message;
    std::vector<SearchResult> closest;
};

// (model id, capability id)
using CapKey = std::pair<std::string_view, std::string>;

struct App {
    std::optional<std::size_t> history_pos;
    std::optional<std::size_t> enlarged;
    std::optional<std::size_t> pending_enlarge;
    // Set when --enlarge named no figure of the page: the plan stops and the window closes with status 2.
    bool launch_refused = false;
    View view;
    WorkerSender worker_tx;
    WorkerReceiver worker_rx;
    RunnerBox runner;
    std::string search_text;
    std::string ask_text;
    std::vector<std::string> question_history;
    std::string asked_question;
    std::vector<ActionKind> pending_actions;
    RegionMap regions;
    RegionMap last_regions;
    std::optional<ScrollRequest> pending_scroll;
    bool automation_active = false;
    std::optional<QuestionReading> reading; // only ever a Read
    std::optional<ClosestBlock> closest;
    std::optional<std::string> focus_input;
    std::optional<CapKey> reading_key;
    std::optional<CapKey> open_key;
    std::optional<std::chrono::steady_clock::time_point> edit_time;
    std::size_t search_selected = 0;
    std::uint64_t ask_generation = 0;
    std::uint64_t compute_generation = 0;
    bool dark = true;
    bool focus_search = false;
    bool focus_ask = false;
    bool asking = false;
    bool about_open = false;
    std::optional<bool> nav_visible; // none: shown when the window is at least 900 points wide
    RendererKind renderer = RendererKind::None;
    std::optional<CapKey> reveal; // set by open_capability, taken by the overview
    std::shared_ptr<ComputeQueue> compute_queue;

    // An App with a fresh channel and nothing open (the start values before the launch options apply).
    App();
    App(App &&) noexcept;
    ~App();

    // Builds the App on the window's first frame (fonts, theme, runner, warm-up, --open, --ask).
    static std::unique_ptr<App> create(const LaunchOptions &options, RendererKind renderer, GuiPort &port);
    // One frame: messages, automation, keys, layout, actions.
    void update(GuiPort &port);

    CapView *cap() noexcept;
    const CapView *cap() const noexcept;

private:
    explicit App(std::pair<WorkerSender, WorkerReceiver> ends);
};

// Withholds user input while automation drives the window; picture replies still pass.
void raw_input_filter(const App &app, RawInput &input);
// Whether the frame update reads this key press itself, so that the toolkit must not see it (judged by the
// focus of the last frame).
bool app_claims_key(const App &app, const KeyPress &press);
// The hooks a port runs each frame of this App with.
FrameHooks frame_hooks(App &app, GuiPort &port);

// ---- Operations (UI thread) ----

void open_capability(App &app, GuiPort &port, std::string_view model, std::string_view capability,
                     bool compute_now);
void open_capability_reset(App &app, GuiPort &port, std::string_view model, std::string_view capability);
void open_with_reading(App &app, GuiPort &port, std::string_view model, std::string_view capability);
void start_compute(App &app, GuiPort &port);
void ask_question(App &app, GuiPort &port);
std::string example_question(const App &app);

// Applies one worker message to the App (dropping stale ones).
void apply_worker_message(App &app, GuiPort &port, WorkerMessage message);

// A number text without a ".0" after plain digits ("7000.0" → "7000").
std::string trim_point_zero(std::string_view text);

// ---- Automation entries, given by the automation side ----

// What the runner of a plan starts with.
struct RunnerSetup {
    bool script_mode = false;
    std::deque<Action> queue;               // script mode: the steps, record start/stop around them
    std::optional<ControlReceiver> control; // control mode: the command lines
    std::filesystem::path folder;           // the script's folder, or the output folder in control mode
    std::string out;
    NarrationSettings narration;
    RecordSettings record;
};
RunnerBox make_runner(RunnerSetup setup);

struct AutomationEntries {
    void (*step)(Runner &runner, App &app, GuiPort &port);
    std::expected<void, std::string> (*run)(App &app, GuiPort &port, const ActionKind &action);
    void (*style_tweak)(GuiPort &port);
    RunnerBox (*make)(RunnerSetup setup);
};
AutomationEntries default_automation_entries();
// Installs other entries and returns the ones in use before.
AutomationEntries set_automation_entries(AutomationEntries entries);
// The entries in use now.
AutomationEntries automation_entries();

void automation_step(Runner &runner, App &app, GuiPort &port);
std::expected<void, std::string> run_action(App &app, GuiPort &port, const ActionKind &action);
void automation_style_tweak(GuiPort &port);

} // namespace kolvane

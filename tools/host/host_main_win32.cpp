// tivrel-host: a small stand-in for the QA host application. It loads a
// plug-in DLL by path, prints its declaration and function table and, given
// a job file, runs the job through the exports the way the host does.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tools/common/job_reader.h"
#include "tools/host/plugin_module.h"
#include "tools/host/review_driver_win32.h"

namespace {

using tivrel::platform::ToUtf8;

// Writes by size, so a NUL inside the text doesn't cut it short. wmain puts stdout in binary mode
// first, so "\n" leaves as a single byte.
void Print(const std::string& aText) { std::fwrite(aText.data(), 1, aText.size(), stdout); }

// The cast relies on wchar_t being 16 bits wide on Windows. The copy runs up to the first NUL, so
// aText must not be null.
std::u16string FromWide(const wchar_t* aText) {
    return std::u16string(reinterpret_cast<const char16_t*>(aText));
}

// Reads a fixed-size field that may be filled to its end without a NUL. The bound is tested before
// the character, so aField[aMax] is not read: with aMax 256 and no NUL, n stops at 256 and the
// whole field is converted.
std::string Description(const char16_t* aField, std::size_t aMax) {
    std::size_t n = 0;
    while (n < aMax && aField[n]) ++n;
    return ToUtf8(std::u16string_view(aField, n));
}

// Prints one tab-separated line per item. A null declaration ends the listing early, before the
// functions are asked for.
void PrintDeclaration(const tivrel::tools::PluginModule& aPlugin) {
    const char16_t* name = aPlugin.GetDeclareName();
    Print("name\t" + (name ? ToUtf8(name) : std::string("(nil)")) + "\n");
    const tivrel::TQAPluginDeclareInfo* info = aPlugin.GetDeclareInfo();
    if (!info) {
        Print("declaration\t(nil)\n");
        return;
    }
    Print("description\t" + Description(info->Description, 256) + "\n");
    Print("keywords\t" + Description(info->Keywords, 256) + "\n");
    Print("struct version\t" + std::to_string(info->StructVersion) + "\n");
    Print("version\t" + std::to_string(info->Version) + "\n");
    Print("languages\t" + std::to_string(info->SourceLang) + " -> " +
          std::to_string(info->TargetLang) + "\n");
    Print("allows unicode\t" + std::to_string(info->AllowsUnicode) + "\n");
    Print("allows ansi\t" + std::to_string(info->AllowsAnsi) + "\n");
    // The plug-in keeps the position of this walk, since GetNextFunction takes no argument; 0
    // marks the end. The calls must stay in this order, first and then next.
    for (int f = aPlugin.GetFirstFunction(); f != 0; f = aPlugin.GetNextFunction()) {
        const char* fname = aPlugin.GetFunctionName(f);
        Print("function " + std::to_string(f) + "\t" +
              ToUtf8(tivrel::platform::FromAnsi(fname ? fname : "(nil)")) + "\n");
    }
}

struct Options {
    std::u16string plugin;
    std::u16string job;
    bool ansiOnly = false;
    int function = 1;
    std::u16string review = u"manual";  // ok, cancel: pressed for the user
};

int Usage() {
    std::fputs(
        "usage: tivrel-host [--ansi] [--function N] [--review ok|all|cancel|manual] PLUGIN.dll [JOB]\n"
        "  JOB is a TSV file (source<TAB>target per line) or a gettext PO file.\n"
        "  --ansi      pass the texts as ANSI strings only (default: wide strings)\n"
        "  --review    ok or cancel: press that button of the review dialog as soon as it\n"
        "              is shown, and confirm message boxes (their texts go to standard\n"
        "              error); all: judge every unknown word a misspelling, then OK;\n"
        "              manual (default): the user answers\n",
        stderr);
    return 2;
}

// Drives the exports in the order ProcessBegin, ProcessSegment for the segments in job order,
// GetFirstResult, GetNextResult until it gives null, ProcessEnd. A job that cannot be read returns
// 1 before the plug-in is called at all.
int RunJob(const tivrel::tools::PluginModule& aPlugin, const Options& aOptions) {
    std::string error;
    auto job = tivrel::tools::ReadJobFile(aOptions.job, error);
    if (!job) {
        std::fprintf(stderr, "tivrel-host: %s\n", error.c_str());
        return 1;
    }
    // The host keeps the texts alive for the whole run.
    std::vector<std::string> ansi;
    // Segment i has its source at 2 * i and its target at 2 * i + 1. The vector is complete before
    // the first c_str() is taken from it, so no later growth can move the strings the plug-in was
    // given.
    if (aOptions.ansiOnly) {
        ansi.reserve(job->size() * 2);
        for (const auto& s : *job) {
            ansi.push_back(tivrel::platform::ToAnsi(s.Source()));
            ansi.push_back(tivrel::platform::ToAnsi(s.Target()));
        }
    }
    std::unique_ptr<tivrel::tools::ReviewDriver> driver;
    using Answer = tivrel::tools::ReviewDriver::Answer;
    // Built before ProcessBegin, so that its thread is already watching when the plug-in opens a
    // window. Any text other than "ok" and "cancel" ends up as ReviewReportAll here, so wmain has
    // to turn away unknown values.
    if (aOptions.review != u"manual")
        driver = std::make_unique<tivrel::tools::ReviewDriver>(
            aOptions.review == u"ok"       ? Answer::ReviewOk
            : aOptions.review == u"cancel" ? Answer::ReviewCancel
                                           : Answer::ReviewReportAll);
    const int fn = aOptions.function;
    const DWORD begin = GetTickCount();
    aPlugin.ProcessBegin(fn, nullptr);
    for (std::size_t i = 0; i < job->size(); ++i) {
        const auto& s = (*job)[i];
        // Zeroed for each segment, so the pair of text pointers that is not filled below stays
        // null.
        tivrel::TQASegmentInfo info{};
        if (aOptions.ansiOnly) {
            info.Source = ansi[2 * i].c_str();
            info.Target = ansi[2 * i + 1].c_str();
        } else {
            info.WSource = s.Source().data();
            info.WTarget = s.Target().data();
        }
        // The segment's number travels as a pointer value and is not an address to follow. The
        // result loop casts it back: segment 7 goes in as 7 and its results are printed with 7 in
        // front.
        info.SegId = reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.number));
        aPlugin.ProcessSegment(fn, info);
    }
    const DWORD intake = GetTickCount();
    int results = 0;
    tivrel::TQAPluginResult* first = aPlugin.GetFirstResult(fn);
    // GetFirstResult is the one plug-in call between the two time stamps, so the "review" time is
    // the time spent in it.
    const DWORD review = GetTickCount();
    // r is printed before the next result is asked for, so nothing here depends on an earlier
    // result outliving that call.
    for (tivrel::TQAPluginResult* r = first; r; r = aPlugin.GetNextResult(fn)) {
        ++results;
        Print(std::to_string(reinterpret_cast<std::uintptr_t>(r->SegId)) + "\t" +
              (r->Text ? ToUtf8(r->Text) : std::string("(nil)")) + "\n");
    }
    aPlugin.ProcessEnd(fn);
    if (driver) {
        const DWORD shown = driver->ReviewShownAt();
        // A tick count of 0 means the dialog was not seen and is printed as -1. Otherwise the
        // figure counts from the end of intake: shown at 10500 with intake at 10000 gives 500.
        std::fprintf(stderr, "review shown after %ld ms, presses: %d, status: %s\n",
                     shown ? static_cast<long>(shown - intake) : -1L, driver->Presses(),
                     ToUtf8(FromWide(driver->ReviewStatus().c_str())).c_str());
        for (const std::wstring& message : driver->Messages())
            std::fprintf(stderr, "message: %s\n", ToUtf8(FromWide(message.c_str())).c_str());
    }
    const DWORD end = GetTickCount();
    std::fprintf(stderr, "segments %zu, results %d, intake %lu ms, review %lu ms, results and end %lu ms\n",
                 job->size(), results, static_cast<unsigned long>(intake - begin),
                 static_cast<unsigned long>(review - intake), static_cast<unsigned long>(end - review));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Without binary mode the C runtime would write each "\n" as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    Options options;
    std::vector<std::u16string> positional;
    // An option that takes a value consumes the next argument through ++i. When it stands last,
    // its branch is not taken and it falls to the '-' test below, which prints the usage.
    for (int i = 1; i < argc; ++i) {
        const std::u16string arg = FromWide(argv[i]);
        if (arg == u"--ansi") {
            options.ansiOnly = true;
        } else if (arg == u"--function" && i + 1 < argc) {
            // _wtoi gives 0 for text that is not a number, and that 0 is passed on as the function
            // number.
            options.function = _wtoi(argv[++i]);
        } else if (arg == u"--review" && i + 1 < argc) {
            options.review = FromWide(argv[++i]);
            if (options.review != u"ok" && options.review != u"cancel" &&
                options.review != u"all" && options.review != u"manual")
                return Usage();
        } else if (!arg.empty() && arg[0] == u'-') {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty() || positional.size() > 2) return Usage();
    options.plugin = positional[0];
    if (positional.size() == 2) options.job = positional[1];

    tivrel::tools::PluginModule plugin;
    std::string error;
    if (!plugin.Load(options.plugin, error)) {
        std::fprintf(stderr, "tivrel-host: %s\n", error.c_str());
        return 1;
    }
    PrintDeclaration(plugin);
    // Without a job the declaration is the whole output and the exit code is 0.
    return options.job.empty() ? 0 : RunJob(plugin, options);
}

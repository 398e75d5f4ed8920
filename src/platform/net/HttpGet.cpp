/*
 * Runs a single HTTP GET through libcurl on a thread of its own. The constructor vets the address
 * and either records a refusal or starts Run, which fills a local result, moves it into result_
 * and then raises done_, the signal that result_ may be read. During the transfer curl calls back
 * into OnData and OnProgress, which both reach the request through one Transfer on the stack of
 * Run. The destructor raises abort_, which OnProgress turns into a cancelled transfer, and then
 * joins the worker.
 */
#include "platform/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace quibb {

namespace {
// Curl's global setup must run once before the first handle is made, and several workers may get
// here together.
std::once_flag curlInit;

struct Transfer {
    std::string* body;
    std::size_t cap;
    bool tooLarge = false;
    const std::atomic<bool>* abort;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Exactly cap bytes still fit: with a cap of 65536 and 65000 held, a chunk of 536 is kept and
    // one of 537 refused. Returning 0 for a non-empty chunk makes curl stop with a write error.
    if (t->body->size() + n > t->cap) {
        t->tooLarge = true;
        return 0;
    }
    t->body->append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

// The scheme and the host of an absolute address ("scheme://host[:port]/..."), lower-cased scheme.
bool SplitUrl(std::string_view url, std::string& scheme, std::string& host) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    scheme.assign(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::string_view rest = url.substr(colon + 3);
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return false;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // The brackets are dropped, so "[::1]:8080" gives "::1", the form Allowed compares with.
        host.assign(authority.substr(1, close - 1));
    } else {
        host.assign(authority.substr(0, authority.find(':')));
    }
    return !host.empty();
}
}  // namespace

bool HttpGet::Allowed(const std::string& url, const HttpGetOptions& options) {
    std::string scheme, host;
    if (!SplitUrl(url, scheme, host)) return false;
    if (scheme == "https") return true;
    return scheme == "http" && options.allowPlainHttpOnLoopback && (host == "127.0.0.1" || host == "::1");
}

HttpGet::HttpGet(std::string url, HttpGetOptions options) {
    if (!Allowed(url, options)) {
        result_.error = "address refused (https only)";
        done_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread([this, url = std::move(url), options] { Run(url, options); });
}

HttpGet::~HttpGet() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void HttpGet::Run(std::string url, HttpGetOptions options) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpGetResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a request";
    } else {
        Transfer t{&r.body, options.maxBodyBytes, false, &abort_};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, options.allowPlainHttpOnLoopback ? "http,https" : "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // A redirect is not followed: a 302 ends below as "HTTP status 302", and the vetted
        // address is the only one requested.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // Curl leaves out the progress callback unless this is 0; abort_ would then go unseen and
        // the destructor would wait for the transfer to end or time out.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before code, because the refusal in OnData also comes back as a curl write error
        // with a less telling text.
        if (t.tooLarge) {
            r.error = "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = curl_easy_strerror(code);
        } else if (r.status < 200 || r.status > 299) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        if (!r.ok) r.body.clear();
        curl_easy_cleanup(curl);
    }
    result_ = std::move(r);
    // Must follow the move into result_: the release store pairs with the acquire load in IsDone,
    // so a reader that sees true also sees the whole result.
    done_.store(true, std::memory_order_release);
}

}  // namespace quibb

/*
 * A host written in C that carries the library's requests itself, as a phone app's native layer
 * does: each request is handed to a thread of its own and answered in-process with what the
 * services answer. Then the misuse a C host can commit with a request handle, each of which must
 * come back as a failure with a message, never a crash. Compiled as C11; includes nothing of the
 * library but its C header. Exits 0 when everything came back as expected.
 */
#include <pthread.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "zolsolutions/zolsolutions.h"

/* kWaitSeconds bounds every wait in this host. kMaxRequests sizes the urls and held arrays.
   kReportBytes sizes the buffer of failure-report lines. */
enum { kWaitSeconds = 60, kMaxRequests = 64, kReportBytes = 4096 };

/* The switch document given for every toggle URL. The misuse cases also pass it, with a bad status
   or twice, as the crash switch's answer. */
static const char kToggleOn[] =
    "{\"name\":\"projects/zol-solutions/databases/(default)/documents/feature_toggle/x\","
    "\"fields\":{\"enabled\":{\"booleanValue\":true}}}";

/* Everything the callbacks see, shared between the session thread, the carriers and main. */
typedef struct Host {
    /* Guards every field below. Carriers, the session thread and main all touch them. */
    pthread_mutex_t mutex;
    /* Broadcast when completions, carriersRunning or heldCount change, waking waitUntil, nextHeld
       and main's final wait. */
    pthread_cond_t changed;
    /* Raised before a carrier thread is created and lowered when it ends or fails to start. main
       waits for it to reach zero before exiting. */
    int carriersRunning;
    /* Counts every request handed over, even past kMaxRequests, while urls keeps only the first
       64. */
    int handedOver;
    /* snprintf truncates each URL to 255 characters plus the terminator. */
    char urls[kMaxRequests][256];
    /* Counts malformed requests, refused answers and carriers that could not start. The carried
       run expects zero. */
    int requestProblems;
    /* No deadline passes in this run, so any cancel notice is a failure. */
    int cancels;
    int completions;
    /* Counts completions that received a non-NULL error. */
    int completionErrors;
    /* Empty when the latest completion had no error. */
    char lastCompletionError[512];
    int finishedCalls;
    bool finishedValue;
    /* Holding mode: requests are queued for main instead of answered. */
    bool holding;
    /* A first-in, first-out queue that nextHeld takes from the front. */
    ZolSolutionsHostRequest* held[kMaxRequests];
    int heldCount;
    /* Failure-report lines, each ended by a newline, appended until the buffer is full. */
    char reports[kReportBytes];
} Host;

/* Every field not named here starts at zero, so holding is false and requests go to carrier
   threads until misuseHandles sets it. */
static Host host = {.mutex = PTHREAD_MUTEX_INITIALIZER, .changed = PTHREAD_COND_INITIALIZER};
/* Only main's thread runs CHECK, so this counter needs no lock. A non-zero count makes main return
   1. */
static int failures = 0;

/* Prints the file, line and a printf-style message, then counts the failure and carries on, so one
   run reports every broken check. The do-while(0) wrapper makes it a single statement. */
#define CHECK(condition, ...)                                               \
    do {                                                                    \
        if (!(condition)) {                                                 \
            fprintf(stderr, "host_transport: %s:%d: ", __FILE__, __LINE__); \
            fprintf(stderr, __VA_ARGS__);                                   \
            fprintf(stderr, "\n");                                          \
            failures += 1;                                                  \
        }                                                                   \
    } while (0)

static bool contains(const char* text, const char* part) {
    /* A NULL text counts as not containing the part, so a missing error message fails the checks
       that look for one. */
    return text != NULL && strstr(text, part) != NULL;
}

static struct timespec deadlineFromNow(void) {
    struct timespec deadline;
    /* An absolute time on CLOCK_REALTIME, the clock pthread_cond_timedwait measures against by
       default. */
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kWaitSeconds;
    return deadline;
}

/* Waits under host.mutex until *value reaches `count`; false on time-out. */
static bool waitUntil(const int* value, int count) {
    const struct timespec deadline = deadlineFromNow();
    pthread_mutex_lock(&host.mutex);
    int waited = 0;
    /* Loops through spurious wakeups and stops once the count is reached or timedwait returns
       non-zero, that is, on time-out. */
    while (*value < count && waited == 0) {
        waited = pthread_cond_timedwait(&host.changed, &host.mutex, &deadline);
    }
    /* Checked again after the loop, since the value may have been reached just as the wait timed
       out. */
    const bool reached = *value >= count;
    pthread_mutex_unlock(&host.mutex);
    return reached;
}

static bool headerIs(const ZolSolutionsHostRequest* request, const char* name, const char* value) {
    for (size_t i = 0; i < ZolSolutionsHostRequest_headerCount(request); ++i) {
        /* The first header with this exact, case-sensitive name decides. A missing header counts
           as false. */
        if (strcmp(ZolSolutionsHostRequest_headerName(request, i), name) == 0) {
            return strcmp(ZolSolutionsHostRequest_headerValue(request, i), value) == 0;
        }
    }
    return false;
}

/* What a well-formed request of the library looks like, whichever service it is for. */
static bool wellFormed(const ZolSolutionsHostRequest* request) {
    const char* method = ZolSolutionsHostRequest_method(request);
    /* Preset to a non-zero value, so a request without a body must set the length to 0 itself for
       the check below to pass. */
    size_t length = 99;
    const uint8_t* body = ZolSolutionsHostRequest_body(request, &length);
    const size_t count = ZolSolutionsHostRequest_headerCount(request);
    const bool post = strcmp(method, "POST") == 0;
    /* A POST needs a non-empty JSON object body. Any other method must have neither a body nor a
       length. */
    return (post ? body != NULL && length > 0 && body[0] == '{' : body == NULL && length == 0) &&
           strncmp(ZolSolutionsHostRequest_url(request), "https://", 8) == 0 &&
           headerIs(request, "Content-Type", "application/json") &&
           ZolSolutionsHostRequest_headerName(request, count) == NULL &&
           ZolSolutionsHostRequest_headerValue(request, count) == NULL &&
           ZolSolutionsHostRequest_timeLeft(request) > 0 &&
           ZolSolutionsHostRequest_id(request) != 0;
}

static void answerAsTheServices(ZolSolutionsHostRequest* request) {
    /* A toggle URL gets the switch-on document as JSON; any other URL gets a plain "OK". Both are
       answered with status 200. */
    const bool toggle = contains(ZolSolutionsHostRequest_url(request), "/feature_toggle/");
    const char* body = toggle ? kToggleOn : "OK";
    const bool added = ZolSolutionsHostRequest_addResponseHeader(
        request, "Content-Type", toggle ? "application/json; charset=UTF-8" : "text/plain");
    const bool completed =
        ZolSolutionsHostRequest_complete(request, 200, (const uint8_t*)body, strlen(body));
    /* Either call returning false means the library refused the answer. The lock is taken because
       several carriers may count at once. */
    if (!added || !completed) {
        pthread_mutex_lock(&host.mutex);
        host.requestProblems += 1;
        pthread_mutex_unlock(&host.mutex);
    }
}

static void* carry(void* handle) {
    ZolSolutionsHostRequest* request = handle;
    /* Checked before answering, because once completed the handle accepts nothing more, as
       misuseOne shows. */
    const bool good = wellFormed(request);
    answerAsTheServices(request);
    pthread_mutex_lock(&host.mutex);
    host.requestProblems += good ? 0 : 1;
    /* Lowered and broadcast under the lock, so main's final wait sees the carrier end. */
    host.carriersRunning -= 1;
    pthread_cond_broadcast(&host.changed);
    pthread_mutex_unlock(&host.mutex);
    return NULL;
}

/* The transport's send callback, run on the library's thread with &host as context. Each request
   is either queued for main, when holding, or given to a new detached carrier thread. */
static void sendToHost(void* context, ZolSolutionsHostRequest* request) {
    Host* seen = context;
    pthread_mutex_lock(&seen->mutex);
    /* Only the first kMaxRequests URLs fit. Later ones are counted but not stored. */
    if (seen->handedOver < kMaxRequests) {
        snprintf(seen->urls[seen->handedOver], sizeof seen->urls[0], "%s",
                 ZolSolutionsHostRequest_url(request));
    }
    seen->handedOver += 1;
    /* In holding mode no carrier starts. main takes the request with nextHeld and answers or
       misuses it itself. */
    if (seen->holding) {
        seen->held[seen->heldCount++] = request;
        pthread_cond_broadcast(&seen->changed);
        pthread_mutex_unlock(&seen->mutex);
        return;
    }
    /* Raised before the thread exists, so the carrier's decrement can never come before this
       increment. */
    seen->carriersRunning += 1;
    pthread_mutex_unlock(&seen->mutex);

    pthread_attr_t attributes;
    pthread_t carrier;
    pthread_attr_init(&attributes);
    /* Detached because nothing joins carriers. main learns they have ended from carriersRunning. */
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    /* With no thread to carry it, the request is failed at once so that its operation still ends,
       and the failure is counted as a problem. */
    if (pthread_create(&carrier, &attributes, carry, request) != 0) {
        ZolSolutionsHostRequest_fail(request, "no thread to carry the request");
        pthread_mutex_lock(&seen->mutex);
        seen->carriersRunning -= 1;
        seen->requestProblems += 1;
        pthread_mutex_unlock(&seen->mutex);
    }
    pthread_attr_destroy(&attributes);
}

/* Only counted, since main expects none. */
static void cancel(void* context, uint64_t requestId) {
    (void)requestId;
    Host* seen = context;
    pthread_mutex_lock(&seen->mutex);
    seen->cancels += 1;
    pthread_mutex_unlock(&seen->mutex);
}

/* Stores the error as text, or an empty string for success, and broadcasts so waitUntil on
   completions wakes. */
static void onCompletion(void* context, const char* error) {
    Host* seen = context;
    pthread_mutex_lock(&seen->mutex);
    seen->completions += 1;
    snprintf(seen->lastCompletionError, sizeof seen->lastCompletionError, "%s",
             error != NULL ? error : "");
    seen->completionErrors += error != NULL ? 1 : 0;
    pthread_cond_broadcast(&seen->changed);
    pthread_mutex_unlock(&seen->mutex);
}

static void onFinished(void* context, bool sent) {
    Host* seen = context;
    pthread_mutex_lock(&seen->mutex);
    seen->finishedCalls += 1;
    seen->finishedValue = sent;
    pthread_mutex_unlock(&seen->mutex);
}

static void report(void* context, const char* line) {
    Host* seen = context;
    pthread_mutex_lock(&seen->mutex);
    const size_t used = strlen(seen->reports);
    /* Appends after the text already stored. snprintf stops at the buffer's end, so a full buffer
       drops later lines. */
    snprintf(seen->reports + used, sizeof seen->reports - used, "%s\n", line);
    pthread_mutex_unlock(&seen->mutex);
}

static bool sendEvent(ZolSolutionsZolTracker* tracker, ZolSolutionsZolEvent event) {
    ZolSolutionsZolDefaultProperties* record = ZolSolutionsZolDefaultProperties_init();
    /* A record that could not be made counts as refused without calling the tracker. */
    const bool accepted =
        record != NULL && ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                              tracker, event, record, onCompletion, &host);
    /* Released right after the call, accepted or not. The tracker test shows that a released
       record is still sent. */
    ZolSolutionsZolPropertiesBase_release(record);
    return accepted;
}

/* Every request of a run with both switches on, answered by carrier threads. */
static void runAnsweredByCarriers(ZolSolutionsZolTracker* tracker) {
    /* The URL endings expected in order for three events and one crash report: the analytics
       switch, identify, three track calls, the crash switch, then the report's own track call. */
    static const char* const expectedEnds[] = {
        "feature_toggle/analytics_handler", "/v1/identify", "/v1/track", "/v1/track", "/v1/track",
        "feature_toggle/crash_handler",     "/v1/track"};
    /* Seven entries. */
    const int expectedCount = (int)(sizeof expectedEnds / sizeof expectedEnds[0]);

    CHECK(sendEvent(tracker, ZolSolutionsZolEvent_startSdk), "startSdk refused");
    CHECK(sendEvent(tracker, ZolSolutionsZolEvent_documentFrontCaptureStarted), "event refused");
    CHECK(sendEvent(tracker, ZolSolutionsZolEvent_memoryInfo), "memoryInfo refused");
    CHECK(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
              tracker, "trace", onFinished, onCompletion, &host),
          "crash report refused");
    /* Three events and one crash report make four completions. */
    CHECK(waitUntil(&host.completions, 4), "only %d of 4 operations completed", host.completions);

    /* Held while reading, because carriers that have already answered may still be updating the
       counts. */
    pthread_mutex_lock(&host.mutex);
    CHECK(host.completionErrors == 0, "%d operations failed: %s", host.completionErrors,
          host.lastCompletionError);
    CHECK(host.finishedCalls == 1 && host.finishedValue, "onFinished: %d calls, last %d",
          host.finishedCalls, host.finishedValue);
    CHECK(host.requestProblems == 0, "%d requests were malformed or not answered",
          host.requestProblems);
    CHECK(host.handedOver == expectedCount, "%d requests handed over, not %d", host.handedOver,
          expectedCount);
    /* Stops at handedOver as well, so only stored URLs are compared. Each comparison takes the
       last strlen(expectedEnds[i]) characters, for example the last 9 for "/v1/track". */
    for (int i = 0; i < expectedCount && i < host.handedOver; ++i) {
        const size_t length = strlen(host.urls[i]);
        const size_t end = strlen(expectedEnds[i]);
        CHECK(length >= end && strcmp(host.urls[i] + length - end, expectedEnds[i]) == 0,
              "request %d went to %s, not ...%s", i, host.urls[i], expectedEnds[i]);
    }
    /* Any failure-report line mentioning "failed" means something in the carried run went wrong. */
    CHECK(!contains(host.reports, "failed"), "failure reports: %s", host.reports);
    pthread_mutex_unlock(&host.mutex);
}

/* The next request handed over while holding: the test's own to answer or misuse. */
static ZolSolutionsHostRequest* nextHeld(void) {
    /* Returns NULL when nothing is handed over within kWaitSeconds. */
    const struct timespec deadline = deadlineFromNow();
    ZolSolutionsHostRequest* request = NULL;
    pthread_mutex_lock(&host.mutex);
    int waited = 0;
    while (host.heldCount == 0 && waited == 0) {
        waited = pthread_cond_timedwait(&host.changed, &host.mutex, &deadline);
    }
    if (host.heldCount > 0) {
        request = host.held[0];
        host.heldCount -= 1;
        /* Shifts the remaining entries down by one; with three held, the first is taken and two
           are moved. */
        memmove(&host.held[0], &host.held[1], (size_t)host.heldCount * sizeof host.held[0]);
    }
    pthread_mutex_unlock(&host.mutex);
    return request;
}

/* Ways a C host can misanswer a request handle, applied to the crash switch's fetch. */
typedef enum Misuse {
    kStatusZero,
    kStatusThousand,
    kNoBodyWithLength,
    kCompleteTwice,
    kFailWithoutDescription,
    kRelease,
} Misuse;

typedef struct MisuseCase {
    const char* what;
    Misuse misuse;
    /* completeReturns is what the answering call must return, whether or not the answer was
       accepted. */
    bool completeReturns;
    const char* lastError; /* in the last error of the answering call, or NULL */
    /* The crash switch's document is what is misanswered: the failure's description reaches the
       completion, as the switch cannot be read. NULL: it was answered after all. */
    const char* completionError;
} MisuseCase;

/* For one misuse: start a crash report on a new tracker, release the tracker, take its held switch
   request, misanswer it, then check the return, the last error, that the handle is dead, and what
   the completion and onFinished received. */
static void misuseOne(const MisuseCase* c) {
    /* A tracker of its own, so that the switch's document is asked for afresh. */
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "session-c", ZolSolutionsZolPlatform_nativeAndroid, "client-c", "person-c");
    pthread_mutex_lock(&host.mutex);
    /* Counts are snapshotted so the checks below see only this case's callbacks. */
    const int completionsBefore = host.completions;
    const int finishedBefore = host.finishedCalls;
    pthread_mutex_unlock(&host.mutex);
    CHECK(tracker != NULL &&
              ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
                  tracker, "trace", onFinished, onCompletion, &host),
          "%s: refused", c->what);
    /* Released before the request is answered; the operation must still finish and call back. */
    ZolSolutionsZolTracker_release(tracker);
    ZolSolutionsHostRequest* request = nextHeld();
    CHECK(request != NULL &&
              contains(ZolSolutionsHostRequest_url(request), "/feature_toggle/crash_handler"),
          "%s: the crash switch was not asked for", c->what);
    if (request == NULL) {
        return;
    }
    const uint8_t* document = (const uint8_t*)kToggleOn;
    /* The length excludes the terminator. */
    const size_t length = strlen(kToggleOn);
    bool returned = false;
    switch (c->misuse) {
        case kStatusZero:
            returned = ZolSolutionsHostRequest_complete(request, 0, document, length);
            break;
        case kStatusThousand:
            returned = ZolSolutionsHostRequest_complete(request, 1000, document, length);
            break;
        case kNoBodyWithLength:
            returned = ZolSolutionsHostRequest_complete(request, 200, NULL, 5);
            break;
        /* The first answer is accepted and reads the switch. The second is refused on the now-dead
           handle, so this case expects a report to follow. */
        case kCompleteTwice:
            CHECK(ZolSolutionsHostRequest_complete(request, 200, document, length),
                  "%s: first answer", c->what);
            returned = ZolSolutionsHostRequest_complete(request, 200, document, length);
            break;
        case kFailWithoutDescription:
            /* A failure with no description is accepted, and the completion gets the library's own
               text instead. */
            returned = ZolSolutionsHostRequest_fail(request, NULL);
            break;
        case kRelease:
            ZolSolutionsHostRequest_release(request);
            /* Releasing an unanswered handle must leave no last error. The second release is on a
               handle already gone and must simply return. */
            returned = ZolSolutions_lastError() == NULL;
            ZolSolutionsHostRequest_release(request);
            break;
    }
    /* Read straight after the answering call, before the checks below call the library again and
       replace it. */
    const char* error = ZolSolutions_lastError();
    CHECK(returned == c->completeReturns, "%s: answering returned %d", c->what, returned);
    CHECK(c->lastError == NULL ? error == NULL : contains(error, c->lastError), "%s: last error %s",
          c->what, error != NULL ? error : "(none)");
    /* A handle answered (well or badly) is gone: nothing more is accepted on it. */
    CHECK(!ZolSolutionsHostRequest_addResponseHeader(request, "X-Late", "1") &&
              contains(ZolSolutions_lastError(), "not a live host request"),
          "%s: a header was added after the answer", c->what);
    CHECK(!ZolSolutionsHostRequest_fail(request, "late") &&
              contains(ZolSolutions_lastError(), "not a live host request"),
          "%s: a failure was taken after the answer", c->what);
    /* Holding mode keeps the report queued too, so the test answers it itself. */
    if (c->completionError == NULL) {
        /* The switch was read: the report itself follows. */
        ZolSolutionsHostRequest* report = nextHeld();
        CHECK(report != NULL && contains(ZolSolutionsHostRequest_url(report), "/v1/track"),
              "%s: no crash report followed", c->what);
        if (report != NULL) {
            answerAsTheServices(report);
        }
    }

    /* Exactly one more completion is expected for this case's single report. */
    CHECK(waitUntil(&host.completions, completionsBefore + 1), "%s: no completion", c->what);
    pthread_mutex_lock(&host.mutex);
    if (c->completionError == NULL) {
        /* A read switch means an empty error and exactly one onFinished call with sent set to
           true. */
        CHECK(host.lastCompletionError[0] == '\0' && host.finishedCalls == finishedBefore + 1 &&
                  host.finishedValue,
              "%s: completed with '%s', onFinished %d", c->what, host.lastCompletionError,
              host.finishedCalls - finishedBefore);
    } else {
        /* An unread switch gives the failure's text and no onFinished call. */
        CHECK(contains(host.lastCompletionError, c->completionError) &&
                  host.finishedCalls == finishedBefore,
              "%s: completed with '%s', onFinished %d", c->what, host.lastCompletionError,
              host.finishedCalls - finishedBefore);
    }
    pthread_mutex_unlock(&host.mutex);
}

static void misuseHandles(void) {
    /* Each row gives the case name, the misuse, the expected return of the answering call, the
       text expected in its last error, and the text expected in the completion, or NULL when the
       switch was read after all. */
    static const MisuseCase cases[] = {
        {"status 0", kStatusZero, false, "status 0", "status 0, which is no HTTP status"},
        {"status 1000", kStatusThousand, false, "status 1000", "status 1000, which is no HTTP"},
        {"NULL body with a length", kNoBodyWithLength, false, "length of 5", "length of 5"},
        {"complete twice", kCompleteTwice, false, "not a live host request", NULL},
        {"fail without description", kFailWithoutDescription, true, NULL,
         "The host transport failed"},
        {"release", kRelease, true, NULL, "released the request without answering"},
    };
    pthread_mutex_lock(&host.mutex);
    /* Set before any case, so every request from now on goes to the queue instead of a carrier. */
    host.holding = true;
    pthread_mutex_unlock(&host.mutex);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        misuseOne(&cases[i]);
    }
    pthread_mutex_lock(&host.mutex);
    host.holding = false;
    /* Anything left queued is a request that no case expected. */
    CHECK(host.heldCount == 0, "%d more requests than expected", host.heldCount);
    pthread_mutex_unlock(&host.mutex);
}

/* Run before any transport is set. On a NULL handle each reader gives 0 or NULL, body resets the
   length from 7 to 0, each mutator returns false with a last error, and release just returns. */
static void nullHandles(void) {
    size_t length = 7;
    CHECK(ZolSolutionsHostRequest_id(NULL) == 0, "id");
    CHECK(ZolSolutionsHostRequest_method(NULL) == NULL, "method");
    CHECK(ZolSolutionsHostRequest_url(NULL) == NULL, "url");
    CHECK(ZolSolutionsHostRequest_headerCount(NULL) == 0, "headerCount");
    CHECK(ZolSolutionsHostRequest_headerName(NULL, 0) == NULL, "headerName");
    CHECK(ZolSolutionsHostRequest_headerValue(NULL, 0) == NULL, "headerValue");
    CHECK(ZolSolutionsHostRequest_body(NULL, &length) == NULL && length == 0, "body");
    CHECK(ZolSolutionsHostRequest_body(NULL, NULL) == NULL, "body without length");
    CHECK(ZolSolutionsHostRequest_timeLeft(NULL) == 0, "timeLeft");
    CHECK(!ZolSolutionsHostRequest_addResponseHeader(NULL, "a", "b") &&
              ZolSolutions_lastError() != NULL,
          "addResponseHeader");
    CHECK(!ZolSolutionsHostRequest_complete(NULL, 200, NULL, 0) &&
              contains(ZolSolutions_lastError(), "not a live host request"),
          "complete");
    CHECK(!ZolSolutionsHostRequest_fail(NULL, "x") &&
              contains(ZolSolutions_lastError(), "not a live host request"),
          "fail");
    ZolSolutionsHostRequest_release(NULL);
}

int main(void) {
    /* Set first, so failure reports from the whole run are collected. */
    ZolSolutions_setFailureReporter(report, &host);
    nullHandles();
    /* Both callbacks receive &host as their context. */
    CHECK(ZolSolutions_setHostTransport(sendToHost, cancel, &host), "the transport was refused");
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "session-c", ZolSolutionsZolPlatform_nativeAndroid, "client-c", "person-c");
    /* Without a tracker none of the runs can take place, so main exits at once with the library's
       message. */
    if (tracker == NULL) {
        fprintf(stderr, "host_transport: no tracker (%s)\n", ZolSolutions_lastError());
        return 1;
    }
    runAnsweredByCarriers(tracker);
    ZolSolutionsZolTracker_release(tracker);
    /* Runs after the first tracker's release; each case makes and releases its own tracker. */
    misuseHandles();

    /* Removed before exit, so that nothing reaches it while the process ends. */
    CHECK(ZolSolutions_setHostTransport(NULL, NULL, NULL), "the transport was not removed");
    /* Waits for detached carriers still touching host or the library, up to kWaitSeconds. */
    const struct timespec deadline = deadlineFromNow();
    pthread_mutex_lock(&host.mutex);
    int waited = 0;
    while (host.carriersRunning > 0 && waited == 0) {
        waited = pthread_cond_timedwait(&host.changed, &host.mutex, &deadline);
    }
    CHECK(host.carriersRunning == 0, "%d carriers still running", host.carriersRunning);
    CHECK(host.cancels == 0, "%d cancel notices without a deadline passing", host.cancels);
    pthread_mutex_unlock(&host.mutex);
    /* Removed last, after every callback that could report has finished. */
    ZolSolutions_setFailureReporter(NULL, NULL);

    if (failures != 0) {
        fprintf(stderr, "host_transport: %d checks failed\n", failures);
        return 1;
    }
    printf("host_transport: every check passed\n");
    return 0;
}

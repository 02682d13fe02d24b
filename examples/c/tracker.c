/*
 * The smallest complete C host: the same capture run as the C++ example, through the C
 * interface alone (zolsolutions.h and libzolsolutions.so).
 *
 * Run against the local stand-in of both services: `zol serve` prints its connect-to rules and
 * its CA file; pass them as ZOL_CONNECT_TO (the rules, comma-separated) and ZOL_CA_FILE.
 */
#include <pthread.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <zolsolutions/zolsolutions.h>

enum { kOperations = 4, kMaxRules = 8 };

/* What the callbacks report; they run on the library's thread. */
static struct {
    pthread_mutex_t mutex;
    pthread_cond_t changed;
    int completions;
    int failures;
    bool crashSent;
} progress = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, 0, 0, false};

static void completed(void* context, const char* error) {
    (void)context;
    pthread_mutex_lock(&progress.mutex);
    progress.completions += 1;
    if (error != NULL) {
        progress.failures += 1;
        fprintf(stderr, "tracker: %s\n", error); /* lent: copy it to keep it */
    }
    pthread_cond_broadcast(&progress.changed);
    pthread_mutex_unlock(&progress.mutex);
}

static void crashReported(void* context, bool sent) {
    (void)context;
    pthread_mutex_lock(&progress.mutex);
    progress.crashSent = sent;
    pthread_mutex_unlock(&progress.mutex);
}

/* True when every operation completed within a minute, none with an error, the crash sent. */
static bool waitForCompletions(void) {
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += 60;
    pthread_mutex_lock(&progress.mutex);
    while (progress.completions < kOperations &&
           pthread_cond_timedwait(&progress.changed, &progress.mutex, &deadline) == 0) {
    }
    const bool ok =
        progress.completions == kOperations && progress.failures == 0 && progress.crashSent;
    pthread_mutex_unlock(&progress.mutex);
    return ok;
}

/* Only for the stand-in: an app leaves the session as it is. */
static bool routeToStandIn(void) {
    const char* rules = getenv("ZOL_CONNECT_TO");
    const char* caFile = getenv("ZOL_CA_FILE");
    if (rules == NULL || caFile == NULL) {
        return true;
    }
    char list[1024];
    snprintf(list, sizeof list, "%s", rules);
    const char* connectTo[kMaxRules];
    size_t count = 0;
    for (char* rule = strtok(list, ","); rule != NULL && count < kMaxRules;
         rule = strtok(NULL, ",")) {
        connectTo[count++] = rule;
    }
    return ZolSolutions_configureSharedSession(connectTo, count, caFile); /* copies the texts */
}

int main(void) {
    if (!routeToStandIn()) {
        fprintf(stderr, "tracker: %s\n", ZolSolutions_lastError());
        return 1;
    }
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "session-42", ZolSolutionsZolPlatform_nativeAndroid, "client-7", "person-9");
    if (tracker == NULL) {
        fprintf(stderr, "tracker: %s\n", ZolSolutions_lastError());
        return 1;
    }

    static const ZolSolutionsRequestParam route[] = {{"route", "front"}};
    const struct {
        ZolSolutionsZolEvent event;
        ZolSolutionsZolPropertiesBase* properties;
    } reports[] = {
        {ZolSolutionsZolEvent_startSdk, ZolSolutionsZolDefaultProperties_init()},
        {ZolSolutionsZolEvent_uploadRouteCalled,
         ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
             "/upload", "200", "350", "ok", route, 1, NULL)},
        {ZolSolutionsZolEvent_internalError,
         ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E42",
                                                                       "Camera unavailable")},
    };
    bool accepted = true;
    for (size_t i = 0; i < sizeof reports / sizeof reports[0]; ++i) {
        /* A NULL record (it could not be built) makes the call refuse: nothing is sent. */
        accepted = ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                       tracker, reports[i].event, reports[i].properties, completed, NULL) &&
                   accepted;
        /* The operation keeps what it needs: the handle may go at once. */
        ZolSolutionsZolPropertiesBase_release(reports[i].properties);
    }
    accepted = ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
                   tracker, "Fatal: camera failed\n\tat Camera.open(Camera.kt:42)", crashReported,
                   completed, NULL) &&
               accepted;
    /* Queued operations still run to their end and call back. */
    ZolSolutionsZolTracker_release(tracker);

    /* A process that ends now drops the operations still in flight: wait for their handlers. */
    if (!accepted) {
        fprintf(stderr, "tracker: a report was refused\n");
        return 1;
    }
    if (!waitForCompletions()) {
        fprintf(stderr, "tracker: not every report went out\n");
        return 1;
    }
    printf("tracker: 3 events and a crash report sent\n");
    return 0;
}

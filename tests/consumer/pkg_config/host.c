/* A C host built with nothing but `pkg-config --cflags --libs zolsolutions`: it asks the library
   for its version and prints a property record. */
#include <stdio.h>
#include <zolsolutions/zolsolutions.h>

int main(void) {
    ZolSolutionsZolErrorProperties* record =
        ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E1", "none");
    if (record == NULL) {
        fprintf(stderr, "no record: %s\n", ZolSolutions_lastError());
        return 1;
    }
    char* printed = ZolSolutionsZolPropertiesBase_description(record);
    if (printed == NULL) {
        fprintf(stderr, "no printed form: %s\n", ZolSolutions_lastError());
        return 1;
    }
    printf("pkg-config host ok: ZolSolutions %s, %s\n", ZolSolutions_version(), printed);
    ZolSolutions_free(printed);
    ZolSolutionsZolPropertiesBase_release(record);
    return 0;
}

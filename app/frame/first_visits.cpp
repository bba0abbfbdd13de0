#include "app/frame/first_visits.h"

void LoadSetsTabFirstPage() {}

void LoadEditTabFirstPage() {}

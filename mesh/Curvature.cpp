#include "mesh/Model.h"

void Model::computeCurvatures() {}

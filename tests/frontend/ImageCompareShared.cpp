// The backend tests' picture comparison, built into this program too.
#include "../backend/ImageCompare.cpp"

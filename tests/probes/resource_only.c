/* A library that holds nothing but its version resource. */
int resource_only_probe;

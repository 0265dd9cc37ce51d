#include <a.h>
@@x"s\
 t" 'c'
ÿ
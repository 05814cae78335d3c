# Writes the text of INPUT into OUTPUT as a C++ raw string literal, for a source to include.
#   cmake -DINPUT=<file> -DOUTPUT=<file> -P embedtext.cmake
file(READ ${INPUT} content)
file(WRITE ${OUTPUT}.tmp "R\"quillmere_text(${content})quillmere_text\"\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})

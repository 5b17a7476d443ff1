# Access keys of the labels the pages make from the description's feature
# names: the letter after the "&" is the key; a name holding that letter
# gets the "&" before it, any other name shows the key string after it.
STRING 9601 "(&S)"
STRING 9602 "(&O)"
STRING 9603 "(&Z)"
STRING 9604 "(&V)"
STRING 9605 "(&P)"
STRING 9606 "(&L)"

# A favorite whose settings were corrected when it was applied.
STRING 4714 "Not every setting of this favorite suits the printer as it is now."
STRING 4718 "%1s\n\nFavorite \"%2s\":\n%3s\n\nSave the corrected settings in \"%4s\"?"
STRING 4719 "%1s\n\nFavorite \"%2s\":\n%3s"
